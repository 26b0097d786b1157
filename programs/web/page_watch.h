// Watching a recording on the page: the game runs from the recording in a
// scratch directory of the page's memory holding only the pictures, never
// in the player's stored directory, so it writes no saved game and no
// score.
#pragma once

namespace veldoria::web {

// When the page was opened to watch a recording (a link or a chosen file
// brought it), play it to its end and hold its last picture: the program's
// status, 0 watched or 1 failed; 2 when it is not a sound key script (the
// page reloads without it, says why and plays a game of its own).  -1 when
// there is none to watch.
int WatchIfAsked();

}  // namespace veldoria::web
