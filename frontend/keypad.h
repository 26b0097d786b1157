// The on-screen keypad: every key the game takes, drawn outside the game's
// picture (beside it in the letterbox space when there is room, else below
// it), with the keys the current prompt accepts lit.  Its keys, layout,
// placement and picture are all here, free of any window system, so the
// desktop window and the web page show the same keypad.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace veldoria {

struct PadKey {
    char key;              // the character the key gives (13 Enter, 27 Esc)
    std::string_view cap;  // what the key shows
};

// Digits, Enter and Esc, "?" and "#", the command letters, Y and N, and the
// dialogs' letters.
inline constexpr std::array<PadKey, 28> kPadKeys = {{
    {'1', "1"}, {'2', "2"}, {'3', "3"}, {'4', "4"},    {'5', "5"},  {'6', "6"}, {'7', "7"},
    {'8', "8"}, {'9', "9"}, {'0', "0"}, {13, "Enter"}, {27, "Esc"}, {'?', "?"}, {'#', "#"},
    {'A', "A"}, {'P', "P"}, {'S', "S"}, {'Q', "Q"},    {'M', "M"},  {'O', "O"}, {'H', "H"},
    {'Y', "Y"}, {'N', "N"}, {'L', "L"}, {'D', "D"},    {'E', "E"},  {'R', "R"}, {'F', "F"},
}};

struct PadBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PadBox&) const = default;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// The keypad's own picture: Wide (two rows of 14, for below the picture) or
// Tall (seven rows of 4, for beside it), in its own pixels.
struct PadLayout {
    bool tall = false;
    int width = 0, height = 0;
    std::vector<PadBox> keys;  // one a key of kPadKeys, in order
};
PadLayout LayoutKeypad(bool tall);

// Where the picture and the keypad go in an output of w x h pixels when the
// keypad shows: the tall keypad beside the 4:3 picture when the letterbox
// space there is wide enough; in a window much taller than 4:3, the tall
// keypad below the full-width picture; else the wide keypad below a picture
// made smaller to leave it room.
struct PadPlacement {
    PadBox picture;     // the area the picture is fitted into
    PadBox pad;         // the keypad, at its own shape
    bool tall = false;  // the tall layout (beside, or below in a tall window)
};
PadPlacement PlaceKeypad(int w, int h);

// The key under a point of the keypad's picture, -1 for none.
int PadKeyAt(const PadLayout& layout, int x, int y);
// The key shown at output pixel (x, y) of the keypad drawn at pad: -1 on
// the keypad but between keys, nothing off the keypad.
std::optional<int> PadKeyAtOutput(const PadLayout& layout, const PadBox& pad, double x, double y);
// Whether the key is lit: what the prompt waiting now accepts.
bool PadKeyLit(const KeyWait& wait, const PadKey& key);
// The keypad's picture as colour numbers (layout.width x layout.height, row
// by row): lit keys white with black caps, the others grey with white caps,
// the focused key (-1 none) framed in yellow.
std::vector<std::uint8_t> DrawKeypad(const PadLayout& layout, const KeyWait& wait, int focus);

}  // namespace veldoria
