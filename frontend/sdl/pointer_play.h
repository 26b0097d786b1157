// The desktop's ways to play without the keyboard: clicks on cities and key
// hints, the city under the pointer named in the title with its neighbours
// outlined, the on-screen keypad (F9 shows or hides it), and the gamepad's
// pointer.  It produces keys for the keyboard buffer and draws only over
// the frame it shows; the game's screen is never touched.  The settings and
// their keys are SettingsKeys'.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_render.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/city_guide.h"
#include "frontend/keypad.h"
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
    // The game's wait; true when the keypad's look changed with it.
    bool Waiting(const KeyWait& wait);
    // The key hints of the frame the game shows now; the title follows the
    // city under the pointer as the game changes it.
    void Hints(const std::vector<KeyHint>& hints);
    // What the game's screen says now, as one line: the window's title
    // offers it (after the city pointed at), so it can be read larger, or
    // spoken by a screen reader.
    void Prompt(std::string text);
    int hovered() const { return hovered_; }
    bool keypadShown() const;
    // The gamepad's pointer moves with time while its stick is held: the
    // host calls Step at every wake, and wakes often while Moving.  Step is
    // true when the window needs drawing again.
    bool Step(std::uint32_t nowMs);
    bool Moving() const { return gamepad_.Moving(); }
    // The gamepad's pointer in the window's output pixels.
    double pointerX() const { return gamepad_.pointer().x(); }
    double pointerY() const { return gamepad_.pointer().y(); }

  private:
    bool HandleKey(const SDL_KeyboardEvent& key);
    // Window points (the mouse's) to output pixels (they differ on HiDPI
    // screens).
    void OutputPoint(int wx, int wy, double& ox, double& oy) const;
    // A click or a press of A at output pixel (ox, oy).
    void ClickAt(double ox, double oy);
    void Act(Gamepad::Action action);
    // Jump the gamepad's pointer to the keypad's next lit key (step 1) or
    // previous one (step -1).
    void JumpToKey(int step);
    void DrawPointer(SDL_Renderer* renderer) const;
    // The city under output pixel (ox, oy) hovered; true when it changed.
    bool HoverAt(double ox, double oy);
    bool Hover(int city);
    void ShowTitle();
    void Click(int x, int y);
    void DrawOver(SDL_Renderer* renderer, const Rect& picture);
    void FillOverlay();
    // The keypad: the key at output pixel (ox, oy) (-1 between keys; nothing
    // off the keypad or while it is hidden), its picture, a press on it.
    std::optional<int> KeypadKeyAt(double ox, double oy) const;
    // Where the keypad goes in the output now (the last Render's place).
    void PlaceKeypadNow();
    void DrawKeypadOver(SDL_Renderer* renderer);
    void ToggleKeypad();
    void UsedWithoutKeyboard();

    Video& video_;
    SettingsKeys& settings_;
    LazyGuide guide_;
    Gamepad gamepad_;
    KeyWait wait_;
    std::vector<KeyHint> hints_;
    int hovered_ = 0;
    bool named_ = false;  // the title names the city hovered
    std::string title_ = "Veldoria";
    std::string prompt_;
    SDL_Texture* overlay_ = nullptr;
    bool overlayDirty_ = true;
    bool padUsed_ = false;  // a click, touch or gamepad showed the keypad (auto)
    PadPlacement padPlace_;
    PadLayout padLayout_;
    SDL_Texture* pad_ = nullptr;
    bool padDirty_ = true;
};

}  // namespace veldoria::desktop
