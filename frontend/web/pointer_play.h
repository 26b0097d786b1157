// The web page's ways to play without a keyboard, as the desktop's
// PointerPlay: a click or tap on a city, a key hint or a key of the keypad,
// the city under the pointer named in the line under the picture with its
// neighbours outlined, the keypad lit for the prompt and laid out beside or
// below the picture, and the gamepad's pointer.
//
// The page reaches it through the functions exported in pointer_play.cpp,
// which return at once; the game reaches it through the web host at its
// waits.
// It produces keys for the keyboard buffer and changes only how the picture
// is shown: the game's screen is never touched.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/city_guide.h"
#include "frontend/gamepad_pointer.h"
#include "frontend/keypad.h"
#include "frontend/layout.h"
#include "frontend/web/page_settings.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace veldoria::web {

class PointerPlay {
  public:
    // makeGuide: the cities as the pointer needs them, called at the first
    // click or pointing (working out the cities' areas would delay the first
    // picture); settings: this run's, which say how the picture is scaled
    // and when the keypad shows.
    PointerPlay(std::function<CityGuide()> makeGuide, PageSettings& settings);
    ~PointerPlay();
    PointerPlay(const PointerPlay&) = delete;
    PointerPlay& operator=(const PointerPlay&) = delete;

    // From the host, at the game's waits and frames.
    void Waiting(const KeyWait& wait);
    void Hints(const std::vector<KeyHint>& hints);
    // A new frame reached the canvas: the city line follows the game.
    void Shown();
    PageSettings& settings() { return settings_; }

    // From the page.  Points are pixels of the page's view, as the last
    // Place laid it out.
    // Lay out a view of w x h pixels: the picture, and the keypad when it
    // shows, its keys at least minKey pixels each way, gap pixels apart.
    void Place(int w, int h, int minKey, int gap);
    const Placement& picture() const { return picture_; }
    // The keypad's place in the view; nothing while it is hidden.
    std::optional<PadPlacement> keypad() const;
    // Its keys, in the view's pixels from the keypad's corner.
    const PadLayout& keypadLayout() const { return padLayout_; }
    // The keys for a click or tap at view pixel (x, y): a key of the keypad,
    // or what the picture there gives.
    std::vector<KeyEvent> Click(double x, double y);
    // The keypad key shown at view pixel (x, y), -1 for none.
    int KeyAt(double x, double y) const;
    // The pointer is over view pixel (x, y) (x < 0: it left the view); the
    // city there, 0 for none.
    int Point(double x, double y);
    // The player used the picture without the keyboard (auto keypad); true
    // when that shows the keypad.
    bool UsedWithoutKeyboard();
    // The keypad on when it is hidden, off when it shows, as the desktop's F9.
    void ToggleKeypad();
    // The gamepad's pointer, which the page moves with the pads it reads.
    GamepadPointer& gamepad() { return gamepad_; }
    // Move the gamepad's pointer as a stick and d-pad ask, for seconds; true
    // when it moved (the city under it is then named).
    bool MoveGamepad(double stickX, double stickY, int padX, int padY, double seconds);
    // Jump the gamepad's pointer to the keypad's next lit key (step 1) or
    // previous one (-1).
    void JumpToKey(int step);

  private:
    const CityGuide& guide() { return guide_.get(); }
    void Describe();

    LazyGuide guide_;
    PageSettings& settings_;
    KeyWait wait_;
    std::vector<KeyHint> hints_;
    int hovered_ = 0;
    std::string line_;
    bool padUsed_ = false;
    int viewW_ = 0, viewH_ = 0;
    Placement picture_;  // in the view's pixels
    PadPlacement pad_;   // valid while the keypad shows
    PadLayout padLayout_;
    GamepadPointer gamepad_;
};

}  // namespace veldoria::web
