// The window's side of the pointer (frontend/pointer_model.h, shared with
// the page): SDL's mouse, key and gamepad events turned into the model's
// calls, the keys it gives sent to the keyboard buffer, and what it shows
// drawn over the frame (the city's line in the title, its neighbours'
// outline, the keypad, the gamepad's cross).  F9 shows or hides the keypad.
// The settings and their keys are SettingsKeys'.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_render.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/city_guide.h"
#include "frontend/pointer_model.h"
#include "frontend/sdl/gamepad.h"
#include "frontend/sdl/settings_keys.h"
#include "frontend/sdl/video.h"
#include "frontend/settings.h"
#include "platform/host.h"

namespace veldoria::desktop {

class PointerPlay {
  public:
    // makeGuide: the cities as the pointer needs them, made at the first
    // pointing or click.
    PointerPlay(Video& video, SettingsKeys& settings, std::function<CityGuide()> makeGuide);
    ~PointerPlay();
    PointerPlay(const PointerPlay&) = delete;
    PointerPlay& operator=(const PointerPlay&) = delete;

    // Called with each key a click gives, in order.
    std::function<void(KeyEvent key)> press;

    // Take the event if it is one of ours; true when taken (the window then
    // needs drawing again).
    bool Handle(const SDL_Event& event);
    // A key of the window's own (F9 the keypad, the settings keys; full
    // screen is followed, never taken): true when taken.  Handle gives keys
    // here; so does the chronicle's view, whose other keys are its own.
    bool WindowKey(const SDL_KeyboardEvent& key);
    // The game's wait; true when the keypad's look changed with it.
    bool Waiting(const KeyWait& wait);
    // The key hints of the frame the game shows now; the title follows the
    // city under the pointer as the game changes it.
    void Hints(const std::vector<KeyHint>& hints);
    // What the game's screen says now, as one line: the window's title
    // offers it (after the city pointed at), so it can be read larger, or
    // spoken by a screen reader.
    void Prompt(std::string text);
    int hovered() const { return model_.hovered(); }
    bool keypadShown() const { return model_.keypadShown(); }
    // The gamepad's pointer moves with time while its stick is held: the
    // host calls Step at every wake, and wakes often while Moving.  Step is
    // true when the window needs drawing again.
    bool Step(std::uint32_t nowMs);
    bool Moving() const { return gamepad_.Moving(); }
    // The gamepad's pointer in the window's output pixels.
    double pointerX() const { return model_.gamepad().x(); }
    double pointerY() const { return model_.gamepad().y(); }

  private:
    bool HandleKey(const SDL_KeyboardEvent& key);
    // Window points (the mouse's) to output pixels (they differ on HiDPI
    // screens).
    void OutputPoint(int wx, int wy, double& ox, double& oy) const;
    // The model told where the picture and the keypad are now (the last
    // Render's place).
    void PlaceNow();
    void Press(const std::vector<KeyEvent>& keys);
    // What the model says changed: true when the window needs drawing.
    bool Changed();
    void ShowTitle();
    void DrawOver(SDL_Renderer* renderer, const Rect& picture);
    void DrawKeypadOver(SDL_Renderer* renderer);
    void DrawPointer(SDL_Renderer* renderer) const;

    Video& video_;
    SettingsKeys& settings_;
    PointerModel model_;
    Gamepad gamepad_;
    std::string title_ = "Veldoria";
    std::string prompt_;
    SDL_Texture* overlay_ = nullptr;
    bool overlayDirty_ = true;
    SDL_Texture* pad_ = nullptr;
    bool padDirty_ = true;
    bool padTall_ = false;
};

}  // namespace veldoria::desktop
