// How the 16 colour numbers of the screen are shown.  The game's screen and
// its pixel reads never change; a palette only chooses the colour each
// number is shown in.
//
//   ega:        the standard EGA colours, as the game was made (the default).
//   accessible: the four faction colours (1 Olympians, 8 Calydonians,
//               4 Argonauts, 2 Titans) chosen so that every two of them stay
//               at least 25 CIEDE2000 apart with normal vision and with
//               full protanopia, deuteranopia and tritanopia (Machado 2009
//               simulation) and also differ in lightness (every two at
//               least 1.45:1 in luminance contrast, so they are told apart
//               without any hue at all), and the white labels keep at least
//               4.5:1 contrast on each (and each faction's name on the white
//               panel the same).  The other twelve colours are the EGA ones.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace veldoria {

struct Palette {
    std::string_view name;
    std::array<std::uint32_t, 16> colours;  // 0xRRGGBB by colour number
};

namespace palette_detail {
constexpr std::array<std::uint32_t, 16> Accessible() {
    std::array<std::uint32_t, 16> colours = kEgaPalette;
    // Darkest to lightest: maroon, blue, warm grey, green.
    colours[1] = 0x0002E4;  // Olympians: blue
    colours[2] = 0x0B8A1C;  // Titans: green
    colours[4] = 0x4A0D00;  // Argonauts: maroon
    colours[8] = 0x655A61;  // Calydonians: warm grey
    return colours;
}
}  // namespace palette_detail

inline constexpr std::array<Palette, 2> kPalettes = {{
    {"ega", kEgaPalette},
    {"accessible", palette_detail::Accessible()},
}};

// The palette of that name; nothing for a name no palette has.
std::optional<Palette> PaletteByName(std::string_view name);

// The names, separated by ", " (for help texts and messages).
std::string PaletteNames();

}  // namespace veldoria
