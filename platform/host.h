// The few things a front end must provide.  Everything else the game needs is
// built on them once, in platform/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/screen.h"

namespace veldoria {

// A key as the game sees it: the character (0 for keys without one) and the
// PC scan code of the physical key.  Enter is character 13, scan code 28.
struct KeyEvent {
    std::uint8_t character = 0;
    std::uint8_t scan = 0;
    bool operator==(const KeyEvent&) const = default;
};

// What the game is waiting for, so a host can offer other ways than the
// keyboard to give it (a click on a city, a lit keypad).  Input sets it at
// every key read from what the prompt asked for; between reads it is
// Nothing, or Keys when the game looks for keys at its polls (the "#" of
// the watcher).  A host may also take any key at any time, as the keyboard.
struct KeyWait {
    enum class Kind {
        Nothing,  // no key is read now
        AnyKey,   // any key goes on
        Keys,     // one of keys
        City,     // a city number: its digits, then Enter
    };
    Kind kind = Kind::Nothing;
    // Keys: the characters the game takes (capitals for letters, 13 for
    // Enter).  City: empty.
    std::string keys;
    // AnyKey at a person's hand-over screen in a game of several people: the
    // faction (1..4) whose turn it hands the game to, so a host can offer to
    // send the game on; 0 at every other wait.
    int handOver = 0;
    bool operator==(const KeyWait&) const = default;

    // True when a key with this character does what the prompt asks for.
    bool Accepts(char character) const;
};

// Thrown by a host when the player closes the window: it unwinds the game to
// main, so no rule ever checks a "quit requested" flag.
struct WindowClosed {};

// Ticks run at 1193182 / 65536 per second (about 18.2065).
inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0;
// Ticks in one day; the clock wraps to 0 at midnight.
inline constexpr std::uint32_t kTicksPerDay = 1573040;
// The console beep: 896 Hz (the PC BIOS's beep) for a fifth of a second.
inline constexpr int kBeepHertz = 896;
inline constexpr double kBeepTicks = 0.2 * kTicksPerSecond;

class Host {
  public:
    virtual ~Host() = default;
    // PC clock ticks since midnight.
    virtual std::uint32_t Ticks() = 0;
    // Sleep until Ticks() changes.
    virtual void WaitForTick() = 0;
    // The next key from the keyboard buffer.  Wait blocks until one comes;
    // Poll returns at once; Flush also returns at once and is used only to
    // empty the buffer (a scripted host never hands a scripted key to it).
    enum class KeyRead { Wait, Poll, Flush };
    virtual std::optional<KeyEvent> TakeKey(KeyRead how) = 0;
    // Show the frame, if anyone looks.  Called whenever the game waits or
    // looks at the keyboard.
    virtual void Present(const Screen& screen) = 0;
    // A square-wave tone of the given frequency for a duration in ticks.
    virtual void Sound(int hertz, double ticks) = 0;
    // The console's warning beep.
    virtual void Beep() = 0;
    // The game now waits for this (see KeyWait); hosts with only a keyboard
    // need not care.
    virtual void Waiting(const KeyWait& wait) { (void)wait; }
    // A problem with the game's files the player must be told of beside
    // what the game's own screen says (its SAVE FAILED box stays as it is):
    // the window's notice, the page's message, standard error.  Never
    // changes the game's screen; no host need show it.
    virtual void FileProblem(const std::string& text) { (void)text; }
};

}  // namespace veldoria
