// A person's placement of the faction's reinforcements, typed city by city.
#pragma once

#include "game/game.h"

namespace veldoria {

// Place Reinforcements armies: a city number and an army number typed digit
// by digit, again and again until none remain.  Every wrong key sounds the
// ErrorTone and restarts the entry; only the faction's own cities 1..43 are accepted.
void PlacePlayerArmies(Game& game);

}  // namespace veldoria
