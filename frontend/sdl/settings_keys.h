// The player's settings in the window: applied to the picture and the
// speaker as they change, and changed by the settings keys (F5/F6 volume,
// F7 sound, F8 palette, F10 scale), by full screen (F11, Alt+Enter) and by
// the window's size.  F9 and the keypad's toggle go through the keypad,
// which knows whether it shows.
#pragma once

#include <SDL2/SDL_events.h>

#include <functional>

#include "frontend/sdl/speaker.h"
#include "frontend/sdl/video.h"
#include "frontend/settings.h"

namespace veldoria::desktop {

class SettingsKeys {
  public:
    // settings: this run's, applied at once.
    SettingsKeys(Video& video, Speaker& speaker, Settings settings);

    // Called after the player changed a setting, with before and after.
    std::function<void(const Settings& before, const Settings& after)> onSettingsChanged;
    // Called after a change was applied (the keypad's colours follow it).
    std::function<void()> onApplied;

    // A key press: true when it was a settings key, which the game never
    // sees.  The full-screen key is the host's: it only follows it.
    bool HandleKey(const SDL_KeyboardEvent& key);
    // A window event: a size the player gave the window is kept.
    void HandleWindow(const SDL_WindowEvent& event);
    // Change the settings; applied and reported when anything changed.
    void Change(const std::function<void(Settings&)>& change);
    const Settings& settings() const { return settings_; }

  private:
    void Apply();

    Video& video_;
    Speaker& speaker_;
    Settings settings_;
};

}  // namespace veldoria::desktop
