// The PC keyboard's physical keys as both hosts know them: the window finds
// a key by its USB usage (the number SDL's scancodes are), the page by the
// name browsers give it (KeyboardEvent.code).  Each key gives the game the
// PC scan code the BIOS hands a program with it, and the character of a key
// that types none.  The page's scripts take this table from the game when
// the page is built.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace veldoria {

struct PhysicalKey {
    std::uint16_t usage = 0;  // its USB HID usage on the keyboard page
    // Its name on the page; empty for a key browsers give another key's
    // name (the ISO keyboard's "#~" key is "Backslash" there).
    std::string_view code;
    std::uint8_t scan = 0;  // the PC scan code; the grey keys share the keypad's
    // The character when the key types none: Enter 13, Esc 27, Backspace 8,
    // Tab 9, and 224 for the grey cursor keys of the enhanced keyboard (the
    // game's READKEY reads it as 0); 0 for a key that types its own.
    std::uint8_t character = 0;
    // The page leaves the key to the browser: Tab moves between the page's
    // controls, and the function keys are the browser's (the page handles F4
    // and F11 itself).
    bool browserKeeps = false;
};

// Every key the game sees, in scan-code order but for the keypad's Enter and
// "/" and F11 and F12, which a PC keyboard added later.
std::span<const PhysicalKey> PhysicalKeys();

// The key of a USB usage, or nullptr for keys the game never sees (Shift,
// Ctrl, Alt, the lock keys, keys the PC has no code for).
const PhysicalKey* PhysicalKeyOfUsage(int usage);

// The key of a browser's key name, or nullptr.
const PhysicalKey* PhysicalKeyOfCode(std::string_view code);

}  // namespace veldoria
