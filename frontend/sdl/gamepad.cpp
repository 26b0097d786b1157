#include "frontend/sdl/gamepad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace veldoria::desktop {

namespace {

// The stick's resting wobble, ignored.
constexpr int kDeadZone = 8000;
// Full deflection crosses the window's height in about a second and a half.
constexpr double kHeightsPerSecond = 0.7;
// The longest step taken at once, so a late wake does not jump.
constexpr std::uint32_t kLongestStepMs = 100;

double Deflection(int axis) {
    if (std::abs(axis) < kDeadZone) return 0;
    const double sign = axis < 0 ? -1 : 1;
    return sign * (std::abs(axis) - kDeadZone) / (32767.0 - kDeadZone);
}

}  // namespace

Gamepad::Gamepad() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepad::~Gamepad() {
    for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepad::MoveTo(double x, double y) {
    x_ = x;
    y_ = y;
    shown_ = true;
}

bool Gamepad::Moving() const {
    return shown_ &&
           (Deflection(stickX_) != 0 || Deflection(stickY_) != 0 || padX_ != 0 || padY_ != 0);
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
            shown_ = shown_ || Moving();
            action = Action::Moved;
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
    shown_ = true;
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

bool Gamepad::Step(std::uint32_t nowMs, int w, int h) {
    const std::uint32_t elapsed = std::min(nowMs - lastMs_, kLongestStepMs);
    lastMs_ = nowMs;
    if (w <= 0 || h <= 0) return false;
    if (x_ < 0 || y_ < 0) {
        x_ = w / 2.0;
        y_ = h / 2.0;
    }
    if (!Moving()) return false;
    const double dx = padX_ != 0 ? padX_ : Deflection(stickX_);
    const double dy = padY_ != 0 ? padY_ : Deflection(stickY_);
    const double step = kHeightsPerSecond * h * elapsed / 1000.0;
    x_ = std::clamp(x_ + dx * step, 0.0, w - 1.0);
    y_ = std::clamp(y_ + dy * step, 0.0, h - 1.0);
    return true;
}

}  // namespace veldoria::desktop
