// The US keyboard's printable characters and the keys that type them: the
// one table the key scripts, the clicks and keypads, and the keys that come
// as text without a key of their own (an input method, an on-screen
// keyboard) all take their scan codes from, in the window and on the page.
#pragma once

#include <cstdint>

namespace veldoria {

// The first and last printable characters ' ' and '~'.
inline constexpr char kFirstPrintable = ' ';
inline constexpr char kLastPrintable = '~';

// The PC scan code of the key that gives character c on a US keyboard, with
// Shift or without ("?" is the key of "/", 53; "#" that of "3", 4); 0 for a
// character no key types (control characters, bytes above '~').
std::uint8_t UsScanCodeOf(char c);

}  // namespace veldoria
