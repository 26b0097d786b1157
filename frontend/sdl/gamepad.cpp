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
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepad::~Gamepad() {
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
            if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
                open_.push_back(c);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(open_, [&](SDL_GameController* c) {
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

Gamepad::Action Gamepad::Button(std::uint8_t button, bool down) {
    const int d = down ? 1 : 0;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            padX_ = -d;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            padX_ = d;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            padY_ = -d;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            padY_ = d;
            break;
        default:
            if (!down) return Action::None;
            break;
    }
    if (!down) return Action::Moved;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Action::Click;
        case SDL_CONTROLLER_BUTTON_B:
            return Action::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return Action::Enter;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Action::PreviousKey;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Action::NextKey;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Action::ToggleKeypad;
        default:
            return Action::Moved;
    }
}

bool Gamepad::Step(std::uint32_t nowMs, int w, int h, const Rect& picture) {
    const std::uint32_t elapsed = std::min(nowMs - lastMs_, kLongestStepMs);
    lastMs_ = nowMs;
    return pointer_.Step(stickX_ / kFullAxis, stickY_ / kFullAxis, padX_, padY_, elapsed / 1000.0,
                         w, h, picture);
}

}  // namespace veldoria::desktop
