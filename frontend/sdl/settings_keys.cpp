/*
 * Turns function keys and window events into edits of one Settings value and carries the result to
 * the picture and the speaker. Key edits go through Change, which applies and reports them only if
 * something differs. A new window size is stored directly, without either step.
 */
#include "frontend/sdl/settings_keys.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <utility>

#include "frontend/palettes.h"
#include "frontend/sdl/keys.h"

namespace veldoria::desktop {

namespace {

constexpr int kVolumeStep = 10;

}  // namespace

SettingsKeys::SettingsKeys(Video& video, Speaker& speaker, Settings settings)
    : video_(video), speaker_(speaker), settings_(std::move(settings)) {
    Apply();
}

void SettingsKeys::Apply() {
    video_.SetScaleMode(settings_.scale);
    // An unknown palette name leaves the current colours in place.
    if (const auto palette = PaletteByName(settings_.palette)) video_.SetPalette(palette->colours);
    speaker_.SetLevel(settings_.volume, settings_.mute);
    if (onApplied) onApplied();
}

void SettingsKeys::Change(const std::function<void(Settings&)>& change) {
    const Settings before = settings_;
    change(settings_);
    if (settings_ == before) return;
    Apply();
    if (onSettingsChanged) onSettingsChanged(before, settings_);
}

void SettingsKeys::HandleWindow(const SDL_WindowEvent& event) {
    // Sizes reported in full screen are skipped, by the setting and by the window's own flags, so
    // the windowed size survives.
    if (event.event == SDL_WINDOWEVENT_RESIZED && !settings_.fullscreen &&
        (SDL_GetWindowFlags(video_.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        // Kept at the end of the game: a drag gives many sizes.
        settings_.width = event.data1;
        settings_.height = event.data2;
    }
}

bool SettingsKeys::HandleKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode s = key.keysym.scancode;
    if (IsFullScreenKey(key)) {
        // The host toggles full screen; the setting follows it.
        if (key.repeat == 0) Change([](Settings& st) { st.fullscreen = !st.fullscreen; });
        // False lets the key travel on to the host, which does the toggling.
        return false;
    }
    if (s < SDL_SCANCODE_F5 || s > SDL_SCANCODE_F10 || s == SDL_SCANCODE_F9) return false;
    // Volume keys repeat while held; the others swallow repeats, or a held F7 would flicker
    // between mute and sound.
    if (key.repeat != 0 && s != SDL_SCANCODE_F5 && s != SDL_SCANCODE_F6) return true;
    Change([s](Settings& st) {
        // Clamped to 0 to 100: 95 goes up to 100, 5 down to 0.
        if (s == SDL_SCANCODE_F5) st.volume = std::max(0, st.volume - kVolumeStep);
        if (s == SDL_SCANCODE_F6) st.volume = std::min(100, st.volume + kVolumeStep);
        if (s == SDL_SCANCODE_F7) st.mute = !st.mute;
        if (s == SDL_SCANCODE_F10) {
            st.scale = st.scale == ScaleMode::Sharp     ? ScaleMode::Integer
                       : st.scale == ScaleMode::Integer ? ScaleMode::Nearest
                                                        : ScaleMode::Sharp;
        }
        if (s == SDL_SCANCODE_F8) {
            for (std::size_t i = 0; i < kPalettes.size(); ++i) {
                if (kPalettes[i].name != st.palette) continue;
                st.palette = std::string(kPalettes[(i + 1) % kPalettes.size()].name);
                // Without this stop, the next entry would match the name just set and move it on
                // again.
                break;
            }
        }
    });
    return true;
}

}  // namespace veldoria::desktop
