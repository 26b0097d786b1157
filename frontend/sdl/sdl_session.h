// SDL for the length of the desktop game's main: its video and events
// started, with the hints a turn-based game wants, and stopped at the end.
// The main that uses it includes SDL.h through it: on Windows that main
// becomes SDL's SDL_main, which SDL2main's WinMain calls.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace veldoria::desktop {

class SdlSession {
  public:
    SdlSession() {
        // A turn-based game may wait for the player for hours: let the
        // screen saver run, and keep a fullscreen game on screen when the
        // player switches to another window.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!ok_) error_ = SDL_GetError();
    }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return ok_; }
    // Why SDL could not start, as SDL says it.
    const std::string& error() const { return error_; }

  private:
    bool ok_ = false;
    std::string error_;
};

}  // namespace veldoria::desktop
