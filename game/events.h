#pragma once

#include "game/game.h"

namespace veldoria {

// A rebellion, an earthquake, a flood or good weather at the start of the
// current faction's turn: announced, flashed on the map, armies changed.
void IslandEvent(Game& game);

// The parts of an island event, in the order IslandEvent runs them.
enum IslandEventKind { kRebellion = 1, kEarthquake = 2, kFlooding = 3, kGoodWeather = 4 };
// Draw the event, 1..4; a rebellion is drawn again while the current
// faction has no city with more than 2 armies.
int ChooseIslandEvent(Game& game);
// Announce the chosen event, strike, and clear the message area.
void StrikeIslandEvent(Game& game, int event);
// An earthquake (flash colour 7) or a flood (3) on cities first..first + 3,
// first being 1..39.
void StrikeCities(Game& game, int first, int flashColour);
// Half of the armies, a half going to the even neighbour, never below 1.
int HalveArmies(int armies);

}  // namespace veldoria
