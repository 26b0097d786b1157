// The PCX writer, as a round trip: any picture written and read back is the
// same picture.  The first four bytes give the width (1..640) and the
// height (1..350, at most 64 pixels an input byte); the rest, repeated, the
// colour numbers 0..15 of the pixels.  The reader draws the plane lines' padding as colour 0, and
// nothing below the picture.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "platform/pcx.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const std::span<const std::uint8_t> colours(data + 4, size - 4);
    const int width = (data[0] | (data[1] << 8)) % veldoria::kScreenWidth + 1;
    // At most 64 pixels an input byte, so a short input makes a small
    // picture and runs fast; a full screen needs 3,500 bytes.
    const int rows = static_cast<int>(std::min<std::size_t>(
        std::max<std::size_t>(64 * colours.size() / static_cast<std::size_t>(width), 1),
        veldoria::kScreenHeight));
    const int height = std::min((data[2] | (data[3] << 8)) % veldoria::kScreenHeight + 1, rows);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = colours[i % colours.size()] & 15;
    const std::vector<std::uint8_t> file = veldoria::EncodePcx(pixels, width, height);
    veldoria::Screen screen;  // on the stack: cheaper than a fresh mapping each input
    screen.pixels.fill(0xA5);
    if (veldoria::DrawPcx(file, screen, 0, 0) != 0) std::abort();
    // Plane lines hold a whole, even number of bytes.  Rows are compared
    // whole, so the check itself costs little.
    const int drawnWidth = std::min(((width + 15) / 16) * 16, veldoria::kScreenWidth);
    const std::vector<std::uint8_t> padding(veldoria::kScreenWidth, 0);
    const std::vector<std::uint8_t> untouched(veldoria::kScreenWidth, 0xA5);
    for (int y = 0; y <= height && y < veldoria::kScreenHeight; ++y) {
        const std::uint8_t* shown = screen.pixels.data() + std::size_t(y) * veldoria::kScreenWidth;
        if (y == height) {  // below the picture: nothing drawn
            if (std::memcmp(shown, untouched.data(), veldoria::kScreenWidth) != 0) std::abort();
            break;
        }
        if (std::memcmp(shown, pixels.data() + std::size_t(y) * width, std::size_t(width)) != 0 ||
            std::memcmp(shown + width, padding.data(), std::size_t(drawnWidth - width)) != 0 ||
            std::memcmp(shown + drawnWidth, untouched.data(),
                        std::size_t(veldoria::kScreenWidth - drawnWidth)) != 0)
            std::abort();
    }
    return 0;
}
