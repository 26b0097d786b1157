// A gamepad through SDL's game controller API, as a pointer and keys: the
// left stick and the d-pad move the gamepad's pointer (frontend/
// gamepad_pointer.h) over the window, A clicks where it points, B is Esc,
// Start is Enter, the shoulder buttons jump the pointer to the keypad's
// previous or next lit key, Back shows or hides the keypad.  The pointer
// lives in the window's pixels and is drawn only over the frame shown.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <cstdint>
#include <vector>

#include <optional>

#include "frontend/gamepad_pointer.h"
#include "frontend/pad_button.h"

namespace veldoria::desktop {

// An SDL controller's button in the standard layout's terms; nothing for one
// the layout has no number for.
std::optional<PadButton> PadButtonOf(std::uint8_t button);

class Gamepad {
  public:
    Gamepad();
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // What a gamepad event asks for.
    using Action = PadAction;
    // Take a controller event; false when it is not one.
    bool Handle(const SDL_Event& event, Action& action);
    // Move the pointer for the time passed while the stick or d-pad is held;
    // true when it moved.  w x h is the window's output size, picture where
    // the picture is in it.
    bool Step(std::uint32_t nowMs, int w, int h, const Rect& picture);
    // True while the pointer is moving (the host then wakes often).
    bool Moving() const;

    GamepadPointer& pointer() { return pointer_; }
    const GamepadPointer& pointer() const { return pointer_; }

  private:
    // A button went down or up: the d-pad's directions, or what it asks.
    Action Button(std::uint8_t button, bool down);

    std::vector<SDL_GameController*> open_;
    bool subsystem_ = false;
    GamepadPointer pointer_;
    int stickX_ = 0, stickY_ = 0;  // -32768..32767
    int padX_ = 0, padY_ = 0;      // the d-pad: -1, 0 or 1
    std::uint32_t lastMs_ = 0;
};

}  // namespace veldoria::desktop
