// A picture the front end draws for itself, beside the game's screen: RGBA
// bytes, four a pixel, rows top to bottom.  Drawing clips at the edges, so
// no call can write outside the picture.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/font.h"

namespace veldoria {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4: red, green, blue, alpha

    // The pixels as 0xAARRGGBB, row by row, for a PNG encoder.
    std::vector<std::uint32_t> Argb() const;
    // Make it width x height (at least 0 each), every pixel of the colour.
    void Reset(int w, int h, std::uint32_t rgb);
    // The 0xRRGGBB colour at (x, y); 0 off the picture.
    std::uint32_t At(int x, int y) const;
    // One pixel, opaque; nothing off the picture.
    void Put(int x, int y, std::uint32_t rgb) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = static_cast<std::uint8_t>(rgb >> 16);
        p[1] = static_cast<std::uint8_t>(rgb >> 8);
        p[2] = static_cast<std::uint8_t>(rgb);
        p[3] = 255;
    }
    // The rectangle with its top-left corner at (x, y), clipped.
    void Fill(int x, int y, int w, int h, std::uint32_t rgb);
    // Its outline, thickness pixels wide inwards.
    void Frame(int x, int y, int w, int h, int thickness, std::uint32_t rgb);
    // A line from (x1, y1) to (x2, y2), thickness pixels wide.
    void Line(int x1, int y1, int x2, int y2, int thickness, std::uint32_t rgb);
    // Text in the font, each glyph pixel a scale x scale square, top-left at
    // (x, y); only the glyphs' strokes are drawn.  Returns the width drawn.
    int Text(std::string_view text, int x, int y, const Font& font, int scale, std::uint32_t rgb);
};

}  // namespace veldoria
