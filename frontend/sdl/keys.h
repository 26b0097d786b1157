// The desktop keyboard: SDL's physical keys turned into the PC scan codes the
// game expects, and each key press paired with the character the keyboard
// layout gives it, so "?" and "#" work on any layout.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/host.h"

namespace veldoria::desktop {

// The PC keyboard's scan code for a physical key (Enter 28, Esc 1, Up 72,
// keypad centre 76, F1 59), or 0 for keys the PC keyboard buffer never sees
// (Shift, Ctrl, Alt, the lock keys, keys the PC has no code for).
std::uint8_t PcScanCode(SDL_Scancode scancode);

// Whether a key press is the full-screen key: F11, or Alt+Enter.
bool IsFullScreenKey(const SDL_KeyboardEvent& key);

// Turns the window's key-down and text events into the game's keys, in the
// order they were pressed.  A key that produces text is held until its text
// arrives and then makes one key with both (the keys after it wait behind
// it); a key without text makes one key with character 0 (or its control
// character: Enter 13, Esc 27, Backspace 8, Tab 9).  The host takes the
// complete keys after every batch of events: the keyboard buffer is the
// game's (frontend/real_time_host.h), not this.
class KeyAssembler {
  public:
    // A key still waiting for its text after this long produced none (a dead
    // key of the layout): it is dropped, as a DOS keyboard driver does.
    static constexpr std::uint32_t kTextWaitMs = 150;

    // A key went down (repeats included).  mods is SDL's modifier state.
    void KeyDown(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t mods,
                 std::uint32_t nowMs);
    // The layout's text for the keys pressed, UTF-8.
    void Text(std::string_view utf8, std::uint32_t nowMs);
    // Drop keys whose text did not come in time; call after each batch of
    // events.
    void Settle(std::uint32_t nowMs);

    // A complete key from elsewhere than the keyboard (a click, a keypad).
    void Press(KeyEvent key) { Push({key, false, 0}); }

    // The oldest complete key, taken out.
    std::optional<KeyEvent> Take();
    // True while a key is held back for its text (the host then wakes up
    // within kTextWaitMs to settle it).
    bool AwaitingText() const;

  private:
    struct Entry {
        KeyEvent key;
        bool awaitingText = false;
        std::uint32_t pressedMs = 0;
    };
    void Push(const Entry& entry);

    std::deque<Entry> held_;
    // A key without text just went down: text the system still sends for it
    // (for instance with Alt held) is not a key of its own.
    bool swallowText_ = false;
};

}  // namespace veldoria::desktop
