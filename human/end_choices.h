#pragma once

#include "game/game.h"

namespace veldoria {

// The four choices shared by the eliminated dialog and the watcher's quit
// options, at rows 5 to 8 of the message area.
void DrawEndChoices(Game& game);

}  // namespace veldoria
