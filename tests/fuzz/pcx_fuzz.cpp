// Any bytes drawn as a PCX picture: the reader must never read or write out
// of bounds, must leave only colour numbers 0..15 on the screen, and must
// draw nothing at all when it refuses the file.  The picture is drawn twice:
// at the corner, and at an offset taken from the header's window words so
// that pictures reaching past every edge are clipped too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "platform/pcx.h"
#include "platform/screen.h"

namespace {

constexpr std::uint8_t kUnder = 5;

int SignedWord(const std::uint8_t* data, std::size_t size, std::size_t at) {
    if (at + 1 >= size) return 0;
    return static_cast<std::int16_t>(data[at] | (data[at + 1] << 8));
}

void DrawAndCheck(std::span<const std::uint8_t> file, int x, int y) {
    auto screen = std::make_unique<veldoria::Screen>();
    screen->pixels.fill(kUnder);
    const int status = veldoria::DrawPcx(file, *screen, x, y);
    if (status != 0 && status != -2) std::abort();
    for (std::uint8_t p : screen->pixels) {
        if (p > 15) std::abort();
        if (status != 0 && p != kUnder) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    DrawAndCheck(file, 0, 0);
    DrawAndCheck(file, SignedWord(data, size, 4) * 8, SignedWord(data, size, 6));
    return 0;
}
