// The cities as the desktop's pointer needs them, from the game: their
// areas on the island map in the game's directory (none when it cannot be
// read), who borders whom, and a line about a city for the window's title.
#pragma once

#include <filesystem>

#include "game/game.h"
#include "platform/sdl/comfort.h"

namespace veldoria::desktop {

CityGuide GuideTo(const Game& game, const std::filesystem::path& dir);

}  // namespace veldoria::desktop
