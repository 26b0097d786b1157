// The cities as the hosts' pointers need them, from the game: their areas on
// the island map the start-up read and checked (none before it did), who
// borders whom, and a line about a city for the window's title or the web
// page's line under the picture.
#pragma once

#include <vector>

#include "frontend/city_guide.h"
#include "game/game.h"

namespace veldoria {

// Where each city is on the map for a host's pointer (city 1 first): its
// owner point and the box of its city and army labels, four cells each.
std::vector<CityPlace> CityPlaces();

// The game must outlive the guide: its line about a city reads the game.
CityGuide GuideTo(const Game& game);

}  // namespace veldoria
