// Whether a window manager looks after the game's window.  Without one (a
// bare X server) nobody resizes a window for full screen, so the window
// does it itself.
#pragma once

#include <SDL2/SDL_video.h>

namespace veldoria::desktop {

// False only on an X server where no window manager has announced itself;
// true wherever it cannot tell (other window systems have a compositor).
bool WindowManagerRuns(SDL_Window* window);

}  // namespace veldoria::desktop
