// The cities as the hosts' pointers need them, from the game: their areas on
// the island map in the game's directory (none when it cannot be read), who
// borders whom, and a line about a city for the window's title or the web
// page's line under the picture.
#pragma once

#include <filesystem>
#include <vector>

#include "frontend/city_guide.h"
#include "game/game.h"

namespace veldoria {

// Where each city is on the map for a host's pointer (city 1 first): its
// owner point and the box of its city and army labels, four cells each.
std::vector<CityPlace> CityPlaces();

CityGuide GuideTo(const Game& game, const std::filesystem::path& dir);

}  // namespace veldoria
