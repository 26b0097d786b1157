// The page's hold of the game's clock: while the chronicle is over the
// picture (chronicle.js), or the page holds the game for a reason of its
// own, the game's sleeps last and its clock stands still.  The page asks
// through the functions below; the host that runs the game (the page's
// game or a watched one) shares its clock's hold here.
#pragma once

#include "frontend/clock_hold.h"

namespace veldoria::web {

// The hold the page's calls go to (null: none, the game has not begun).
void ShareHold(ClockHold* hold);

}  // namespace veldoria::web
