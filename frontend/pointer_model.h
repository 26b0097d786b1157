// The ways to play without the keyboard, the same in the window and on the
// page: the city under the pointer (named in a line, its neighbours
// outlined), a click or tap on the picture or on the on-screen keypad, the
// keypad's place and lit keys, and the gamepad's pointer and buttons.  The
// host turns its events into calls here, in its output's pixels, gives the
// keys returned to the game, and draws what the model says changed; the
// game's screen is never touched.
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
#include "frontend/pad_button.h"
#include "frontend/settings.h"
#include "platform/host.h"

namespace veldoria {

class PointerModel {
  public:
    // What changed since the host last asked (TakeChanges), for it to show
    // again.
    enum Change : unsigned {
        kLine = 1,     // the city named (its line and its neighbours' outline)
        kKeypad = 2,   // the keypad's lit keys, its focused key, or whether it shows
        kLayout = 4,   // where the picture or the keypad go
        kPointer = 8,  // the gamepad's pointer
    };

    // makeGuide: the cities as the pointer needs them, made at the first
    // pointing or click; keypadMode: the keypad setting now; setKeypad:
    // change that setting (the host keeps and applies it).
    PointerModel(std::function<CityGuide()> makeGuide, std::function<KeypadMode()> keypadMode,
                 std::function<void(KeypadMode)> setKeypad);

    // From the game.  Waiting is true when the wait changed; Shown follows
    // the game's new frame with the city line (the city's owner or armies
    // may have changed).
    bool Waiting(const KeyWait& wait);
    void Hints(const std::vector<KeyHint>& hints);
    void Shown();

    // Where things go.  The window: the area of a w x h output the picture
    // is fitted into (beside or below the keypad's place when it is kept),
    // and then where the picture is in it.  The page: the picture and the
    // keypad in a view of w x h pixels, the keys at least minKey pixels each
    // way and gap pixels apart.
    Rect PlaceInWindow(int w, int h);
    void SetPicture(const Rect& picture);
    void PlaceInView(int w, int h, int minKey, int gap, ScaleMode scale);

    // From the player, at output pixel (x, y).
    // The pointer is there: the city there named; true when it changed.
    bool Point(double x, double y);
    // The pointer left the output.  A mouse that leaves names no city; a
    // finger lifted after a tap leaves its city named, so a touch screen
    // reads the line of the city tapped.
    void Leave(bool touch);
    // A click or tap: a key of the keypad, or what the picture there gives
    // (the city there named first).
    std::vector<KeyEvent> Click(double x, double y);
    // A gamepad's button in play (the pointer shows, at the picture's centre
    // the first time): the keys it gives.
    std::vector<KeyEvent> Act(PadAction action);
    // Move the gamepad's pointer as a stick and d-pad ask, for seconds;
    // true when it moved (the picture was then used without the keyboard,
    // and the city under the pointer is named).
    bool MoveGamepad(double stickX, double stickY, int padX, int padY, double seconds);
    // The player used the picture without the keyboard (auto keypad); true
    // when that shows the keypad.
    bool UsedWithoutKeyboard();
    // The keypad on when it is hidden, off when it shows.
    void ToggleKeypad();

    // What the host shows.
    unsigned TakeChanges();
    int hovered() const { return hovered_; }
    // The line about the city named, empty for none (nor its outline).
    const std::string& line() const { return line_; }
    // Its neighbours' outline, 640 x 350 RGBA; empty while no city is named.
    std::vector<std::uint8_t> Outline();
    const Rect& picture() const { return picture_; }
    ScaleMode pictureMode() const { return pictureMode_; }
    bool keypadShown() const;
    const PadPlacement& keypadPlace() const { return padPlace_; }
    const PadLayout& keypadLayout() const { return padLayout_; }
    // The keypad's picture as colour numbers (its layout's size).
    std::vector<std::uint8_t> KeypadPicture() const;
    // The keypad key shown at output pixel (x, y): -1 between keys, nothing
    // off the keypad or while it is hidden.
    std::optional<int> KeypadKeyAt(double x, double y) const;
    const GamepadPointer& gamepad() const { return gamepad_; }
    // The gamepad's pointer's cross in the output last placed.
    std::array<Rect, 8> Cross() const;
    // The keypad key under the gamepad's pointer, -1 for none.
    int PointedKey() const;

  private:
    void Describe();
    void JumpToKey(int step);

    LazyGuide guide_;
    std::function<KeypadMode()> keypadMode_;
    std::function<void(KeypadMode)> setKeypad_;
    KeyWait wait_;
    std::vector<KeyHint> hints_;
    int hovered_ = 0;
    std::string line_;
    bool padUsed_ = false;
    int viewW_ = 0, viewH_ = 0;
    // The page's last placement, made again when the keypad first shows.
    struct ViewPlace {
        int minKey = 0, gap = 0;
        ScaleMode scale = ScaleMode::Sharp;
    };
    std::optional<ViewPlace> inView_;
    Rect picture_;
    ScaleMode pictureMode_ = ScaleMode::Sharp;
    PadPlacement padPlace_;
    PadLayout padLayout_;
    GamepadPointer gamepad_;
    unsigned changes_ = 0;
};

}  // namespace veldoria
