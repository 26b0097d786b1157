#pragma once

#include "game/game.h"

namespace veldoria {

// The watcher's quit options, opened by "#" at a turn boundary.  Leaves its
// order in ResumeCode for the turn cycle.
void QuitOptions(Game& game);

}  // namespace veldoria
