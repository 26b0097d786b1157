/*
 * Turns SDL's controller events into actions for the game and keeps the stick and d-pad as they
 * are held. Handle takes one event at a time: devices coming and going change the list of open
 * controllers, while axis and button events change the held directions. Step later reads those
 * directions together with the time since its last call. The directions are one set shared by all
 * the open controllers, so the latest event sets them whichever pad it came from.
 */
#include "frontend/sdl/gamepad.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace veldoria::desktop {

namespace {

// The game controller API's full deflection of a stick.
constexpr double kFullAxis = 32767.0;
// The longest step taken at once, so a late wake does not jump.
constexpr std::uint32_t kLongestStepMs = 100;

}  // namespace

Gamepad::Gamepad() {
    // Remembered because the destructor may only give back a subsystem that really started; SDL
    // counts its starts and quits.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepad::~Gamepad() {
    // The controllers are closed while their subsystem still runs, so this comes before the quit.
    for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepad::Moving() const {
    return GamepadPointer::Moves(stickX_ / kFullAxis, stickY_ / kFullAxis, padX_, padY_);
}

bool Gamepad::Handle(const SDL_Event& event, Action& action) {
    action = Action::None;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is an index into the devices present now; SDL sends
            // events only for controllers that were opened.
            if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
                open_.push_back(c);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(open_, [&](SDL_GameController* c) {
                // For a removed device, which is the instance id instead, so it is compared with
                // each open controller's joystick id and not with an index.
                const bool gone =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == event.cdevice.which;
                if (gone) SDL_GameControllerClose(c);
                return gone;
            });
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = event.caxis.value;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = event.caxis.value;
            action = Moving() ? Action::Moved : Action::None;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            action = Button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default:
            return false;
    }
}

std::optional<PadButton> PadButtonOf(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        default:
            return std::nullopt;
    }
}

Gamepad::Action Gamepad::Button(std::uint8_t button, bool down) {
    const std::optional<PadButton> pad = PadButtonOf(button);
    const int d = down ? 1 : 0;
    bool dpad = true;
    if (pad == PadButton::Left)
        padX_ = -d;
    else if (pad == PadButton::Right)
        padX_ = d;
    else if (pad == PadButton::Up)
        padY_ = -d;
    else if (pad == PadButton::Down)
        padY_ = d;
    else
        dpad = false;
    if (!down) return dpad ? Action::Moved : Action::None;
    return pad ? PlayAction(*pad) : Action::Moved;
}

Gamepad::Held Gamepad::Step(std::uint32_t nowMs) {
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0 to 0x10
    // is 32 ms. A wake 500 ms late counts as 100 ms, so the caller gets 0.1 seconds.
    const std::uint32_t elapsed = std::min(nowMs - lastMs_, kLongestStepMs);
    lastMs_ = nowMs;
    return {stickX_ / kFullAxis, stickY_ / kFullAxis, padX_, padY_, elapsed / 1000.0};
}

}  // namespace veldoria::desktop
