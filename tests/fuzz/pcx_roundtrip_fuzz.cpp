// The PCX writer, as a round trip: any picture written and read back is the
// same picture.  The first four bytes give the width (1..640) and the
// height (1..350); the rest, repeated, the colour numbers 0..15 of the
// pixels.  The reader draws the plane lines' padding as colour 0, and
// nothing below the picture.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "platform/pcx.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const int width = (data[0] | (data[1] << 8)) % veldoria::kScreenWidth + 1;
    const int height = (data[2] | (data[3] << 8)) % veldoria::kScreenHeight + 1;
    const std::span<const std::uint8_t> colours(data + 4, size - 4);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = colours[i % colours.size()] & 15;
    const std::vector<std::uint8_t> file = veldoria::EncodePcx(pixels, width, height);
    auto screen = std::make_unique<veldoria::Screen>();
    screen->pixels.fill(0xA5);
    if (veldoria::DrawPcx(file, *screen, 0, 0) != 0) std::abort();
    // Plane lines hold a whole, even number of bytes.
    const int drawnWidth = std::min(((width + 15) / 16) * 16, veldoria::kScreenWidth);
    for (int y = 0; y <= height && y < veldoria::kScreenHeight; ++y)
        for (int x = 0; x <= drawnWidth && x < veldoria::kScreenWidth; ++x) {
            const std::uint8_t shown =
                screen->pixels[static_cast<std::size_t>(y) * veldoria::kScreenWidth + x];
            std::uint8_t expected = 0xA5;  // below the picture, or right of its lines
            if (y < height && x < width)
                expected = pixels[static_cast<std::size_t>(y) * width + x];
            else if (y < height && x < drawnWidth)
                expected = 0;
            if (shown != expected) std::abort();
        }
    return 0;
}
