// Drawing into the front end's own RGBA pictures.
#include "frontend/rgba_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace veldoria {

void RgbaImage::Reset(int w, int h, std::uint32_t rgb) {
    width = std::max(0, w);
    height = std::max(0, h);
    // The zeros only set the size: Fill then gives each pixel its colour and an alpha of 255.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    Fill(0, 0, width, height, rgb);
}

// The bytes lie in memory as R, G, B, A and become one number with alpha on top: 255, 0, 0, 255
// gives 0xFF00FF00 only if green were set, here 0xFFFF0000.
std::vector<std::uint32_t> RgbaImage::Argb() const {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        argb[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                  static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    return argb;
}

std::uint32_t RgbaImage::At(int x, int y) const {
    // A point outside gives 0, the same as a black pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

void RgbaImage::Fill(int x, int y, int w, int h, std::uint32_t rgb) {
    // Clipped to the picture, so a rectangle may lie partly or wholly outside: x -3 with w 5 fills
    // columns 0 and 1.
    const int x1 = std::max(0, x), y1 = std::max(0, y);
    const int x2 = std::min(width, x + w), y2 = std::min(height, y + h);
    if (x1 >= x2 || y1 >= y2) return;
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(rgb >> 16),
                                   static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb), 255};
    std::uint32_t pattern = 0;
    // Copying the bytes in and out as they lie keeps the order R, G, B, A on a machine of either
    // endianness.
    std::memcpy(&pattern, bytes, 4);
    for (int row = y1; row < y2; ++row) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * width + x1) * 4];
        for (int col = x1; col < x2; ++col, p += 4) std::memcpy(p, &pattern, 4);
    }
}

// The four bars lie inside the w x h rectangle and overlap at its corners.
void RgbaImage::Frame(int x, int y, int w, int h, int thickness, std::uint32_t rgb) {
    Fill(x, y, w, thickness, rgb);
    Fill(x, y + h - thickness, w, thickness, rgb);
    Fill(x, y, thickness, h, rgb);
    Fill(x + w - thickness, y, thickness, h, rgb);
}

void RgbaImage::Line(int x1, int y1, int x2, int y2, int thickness, std::uint32_t rgb) {
    // Bresenham's steps, a square of the thickness at each.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // Thickness 3 covers one pixel on either side of the point, thickness 2 the point and the one
    // before it.
    const int half = thickness / 2;
    int error = dx + dy;
    for (;;) {
        Fill(x1 - half, y1 - half, thickness, thickness, rgb);
        if (x1 == x2 && y1 == y2) return;
        // Both tests use the error from before the step, so one step can be diagonal: (0,0) to
        // (4,2) starts with error 2 and goes through (1,1), (2,1) and (3,2).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

int RgbaImage::Text(std::string_view text, int x, int y, const Font& font, int scale,
                    std::uint32_t rgb) {
    int left = x;
    for (const char ch : text) {
        const auto glyph = font.Glyph(static_cast<std::uint8_t>(ch));
        // Each glyph row is one byte with its leftmost pixel in the top bit; clear bits draw
        // nothing, so the background stays.
        for (int row = 0; row < font.height; ++row)
            for (int col = 0; col < 8; ++col)
                if (glyph[row] & (0x80 >> col))
                    Fill(left + col * scale, y + row * scale, scale, scale, rgb);
        left += 8 * scale;
    }
    // The width advanced, even where Fill clipped the text: three characters at scale 2 give 48.
    return left - x;
}

}  // namespace veldoria
