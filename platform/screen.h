// What the player sees: the 640 x 350 graphics screen of colour numbers and
// the 80 x 25 text screen, and which of the two is showing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace veldoria {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

// One cell of the text screen: a character and its colour attribute
// (foreground in the low four bits, background in the next three).
struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
};

// A key the screen shows as a hint (a command letter, a dialog's number,
// "<#>QUIT"): where its character is drawn, so a host can let the player
// click it.  The hint is gone as soon as anything is drawn over it.
struct KeyHint {
    char key = 0;  // the character the key gives (a capital for letters)
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const KeyHint&) const = default;
};

struct Screen {
    // One colour number 0..15 per pixel, row by row.
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
    std::array<TextCell, kTextColumns * kTextRows> text{};
    // The text screen is in force until the game enters the graphics screen.
    bool graphics = false;
    // The key hints on the graphics screen now, oldest first.
    std::vector<KeyHint> hints;
};

// The standard EGA palette as 0xRRGGBB, indexed by colour number.
inline constexpr std::array<std::uint32_t, 16> kEgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour numbers a host shows for the screen as it stands: the graphics
// screen itself, or the text screen drawn in the 8 x 14 font.
void ComposeFrame(const Screen& screen,
                  std::array<std::uint8_t, kScreenWidth * kScreenHeight>& out);

}  // namespace veldoria
