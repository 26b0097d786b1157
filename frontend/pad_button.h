// A gamepad's buttons and what each asks for, the same in the window and the
// page.  The buttons are numbered as the standard gamepad layout numbers them:
// the page's Gamepad API gives these numbers, and the window names its pads'
// buttons in the same terms.
#pragma once

namespace veldoria {

enum class PadButton {
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    LeftShoulder = 4,
    RightShoulder = 5,
    Back = 8,
    Start = 9,
    Up = 12,
    Down = 13,
    Left = 14,
    Right = 15
};

// What a button asks for in play.  Moved: the pointer shows, and the d-pad
// moves it while held.
enum class PadAction { None, Moved, Click, Escape, Enter, PreviousKey, NextKey, ToggleKeypad };

// A clicks where the pointer is, B is Esc, Start is Enter, the shoulders jump
// to the keypad's previous or next lit key, Back shows or hides the keypad;
// any other button only shows the pointer.
constexpr PadAction PlayAction(PadButton button) {
    switch (button) {
        case PadButton::A:
            return PadAction::Click;
        case PadButton::B:
            return PadAction::Escape;
        case PadButton::Start:
            return PadAction::Enter;
        case PadButton::LeftShoulder:
            return PadAction::PreviousKey;
        case PadButton::RightShoulder:
            return PadAction::NextKey;
        case PadButton::Back:
            return PadAction::ToggleKeypad;
        default:
            return PadAction::Moved;
    }
}

// The character of the key a button gives the game: Esc (27) or Enter (13);
// 0 for an action that gives no key of its own.
constexpr char PadActionKey(PadAction action) {
    return action == PadAction::Escape ? '\x1b' : action == PadAction::Enter ? '\r' : '\0';
}

}  // namespace veldoria
