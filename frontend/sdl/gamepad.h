// A gamepad through SDL's game controller API: its buttons in the standard
// layout's terms and what they ask for in play (frontend/pad_button.h), and
// its stick and d-pad as held, for the pointer (frontend/pointer_model.h)
// to move by.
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
    // What the stick and d-pad hold now, and the seconds since the last
    // Step, for the pointer to move by.
    struct Held {
        double stickX = 0, stickY = 0;  // -1 to 1
        int padX = 0, padY = 0;         // -1, 0 or 1
        double seconds = 0;
    };
    Held Step(std::uint32_t nowMs);
    // True while the pointer is moving (the host then wakes often).
    bool Moving() const;

  private:
    // A button went down or up: the d-pad's directions, or what it asks.
    Action Button(std::uint8_t button, bool down);

    std::vector<SDL_GameController*> open_;
    bool subsystem_ = false;
    int stickX_ = 0, stickY_ = 0;  // -32768..32767
    int padX_ = 0, padY_ = 0;      // the d-pad: -1, 0 or 1
    std::uint32_t lastMs_ = 0;
};

}  // namespace veldoria::desktop
