// The cities as the hosts' pointers need them, from the game: their areas on
// the island map in the game's directory (none when it cannot be read), who
// borders whom, and a line about a city for the window's title or the web
// page's line under the picture.
#pragma once

#include <filesystem>

#include "game/game.h"
#include "platform/city_guide.h"

namespace veldoria {

CityGuide GuideTo(const Game& game, const std::filesystem::path& dir);

}  // namespace veldoria
