#pragma once

#include "game/game.h"

namespace veldoria {

// The four choices shared by the eliminated dialog and the watcher's quit
// options, at rows 5 to 8 of the message area.
void DrawEndChoices(Game& game);

// Choices 2 and 3 of both: the player watches the computer factions play on,
// reminded once of "#"; with fast, without their waits and island events.
void StartWatching(Game& game, bool fast);

}  // namespace veldoria
