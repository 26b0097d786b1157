#pragma once

#include <string_view>

#include "game/game.h"

namespace veldoria {

// The choices shared by the eliminated dialog and the watcher's quit
// options: the title at row 4 in green, the four choices at rows 5 to 8, then
// a key 1 to 5, after which the message area is cleared.  Returns the key.
char AskEndChoice(Game& game, std::string_view title);

// Choices 2 and 3 of both: the player watches the computer factions play on,
// reminded once of "#"; with fast, without their waits and island events.
void StartWatching(Game& game, bool fast);

}  // namespace veldoria
