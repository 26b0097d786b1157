// The US keyboard: each printable character comes from one key, shifted or
// not, and no other character has a key.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/key_script.h"
#include "platform/us_keyboard.h"

namespace veldoria {
namespace {

TEST(UsKeyboard, EveryPrintableCharacterTakesItsKeysCode) {
    // The keys of a US keyboard, left to right and row by row, with what
    // each types plain and with Shift.
    constexpr std::string_view plain = "1234567890-=qwertyuiop[]asdfghjkl;'`\\zxcvbnm,./ ";
    constexpr std::string_view shifted = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"~|ZXCVBNM<>? ";
    constexpr unsigned char scans[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                       16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                       30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
                                       43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 57};
    static_assert(plain.size() == std::size(scans) && shifted.size() == std::size(scans));
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const std::size_t at =
            plain.find(ch) != std::string_view::npos ? plain.find(ch) : shifted.find(ch);
        const int expected = at == std::string_view::npos ? 0 : scans[at];
        EXPECT_EQ(UsScanCodeOf(ch), expected) << "character " << c;
        // A key script's one-character key is the same key.
        const auto scripted = KeyByName(std::string_view(&ch, 1));
        EXPECT_EQ(scripted.has_value(), expected != 0) << "character " << c;
        if (scripted) {
            EXPECT_EQ(*scripted, (KeyEvent{static_cast<std::uint8_t>(c),
                                           static_cast<std::uint8_t>(expected)}));
        }
    }
}

}  // namespace
}  // namespace veldoria
