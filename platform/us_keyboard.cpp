#include "platform/us_keyboard.h"

#include <array>

namespace veldoria {

namespace {

// PC scan codes of the printable characters on a US layout, indexed by
// character - ' '.  Shifted characters share the scan code of their key.
constexpr std::array<std::uint8_t, 95> kScanOfCharacter = {
    57, 2,  40, 4,  5,  6,  8,  40, 10, 11, 9,  13, 51, 12, 52, 53,  // ' ' .. '/'
    11, 2,  3,  4,  5,  6,  7,  8,  9,  10,                          // '0' .. '9'
    39, 39, 51, 13, 52, 53, 3,                                       // ':' .. '@'
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,              // 'A' .. 'M'
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,              // 'N' .. 'Z'
    26, 43, 27, 7,  12, 41,                                          // '[' .. '`'
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,              // 'a' .. 'm'
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,              // 'n' .. 'z'
    26, 43, 27, 41,                                                  // '{' .. '~'
};
static_assert(kScanOfCharacter.size() == kLastPrintable - kFirstPrintable + 1 &&
                  kScanOfCharacter[kLastPrintable - kFirstPrintable] == 41,
              "one scan code for every printable character");

}  // namespace

std::uint8_t UsScanCodeOf(char c) {
    if (c < kFirstPrintable || c > kLastPrintable) return 0;
    return kScanOfCharacter[static_cast<std::size_t>(c - kFirstPrintable)];
}

}  // namespace veldoria
