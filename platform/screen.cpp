/*
 * Flattens the screen into one colour number per pixel: a plain copy in graphics mode, otherwise
 * each text cell painted from its glyph in its two colours.
 */
#include "platform/screen.h"

#include "platform/font.h"

namespace veldoria {

void ComposeFrame(const Screen& screen,
                  std::array<std::uint8_t, kScreenWidth * kScreenHeight>& out) {
    if (screen.graphics) {
        out = screen.pixels;
        return;
    }
    // 25 rows of 14-pixel cells fill the 350 lines exactly.
    const Font& font = Font14();
    for (int row = 0; row < kTextRows; ++row) {
        for (int col = 0; col < kTextColumns; ++col) {
            const TextCell& cell = screen.text[static_cast<std::size_t>(row) * kTextColumns + col];
            const std::uint8_t fg = cell.attribute & 15;
            // Attribute 0x1F gives foreground 15 on background 1; the top bit is dropped.
            const std::uint8_t bg = (cell.attribute >> 4) & 7;
            const auto glyph = font.Glyph(cell.character);
            for (int r = 0; r < font.height; ++r) {
                const std::size_t line =
                    static_cast<std::size_t>(row * font.height + r) * kScreenWidth + col * 8;
                // The glyph's highest bit is its leftmost pixel.
                for (int c = 0; c < 8; ++c)
                    out[line + c] = (glyph[static_cast<std::size_t>(r)] & (0x80 >> c)) ? fg : bg;
            }
        }
    }
}

}  // namespace veldoria
