// Any bytes drawn as a PCX picture: the reader must never read or write out
// of bounds, must leave only colour numbers 0..15 where it draws, must draw
// nothing at all when it refuses the file, and must stay inside what the
// file can reach.  The picture is drawn once, at an offset taken from the
// header's window words, so that pictures reaching past every edge are
// clipped too.  Only the pixels the file can reach, and a ring of one pixel
// around them, are marked and checked: a small file costs little.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/pcx.h"
#include "platform/screen.h"

namespace {

// Marks pixels the reader has not drawn; no colour number is this large.
constexpr std::uint8_t kUntouched = 0xA5;
constexpr std::size_t kHeaderSize = 128;

int Word(std::span<const std::uint8_t> file, std::size_t at, bool sign) {
    if (at + 1 >= file.size()) return 0;
    const int value = file[at] | (file[at + 1] << 8);
    return sign ? static_cast<std::int16_t>(value) : value;
}

// The rectangle of the screen the file can reach when drawn at (x, y),
// widened by one pixel and clipped to the screen: its columns are the plane
// line's pixels, its rows as many as the most bytes the run-length code can
// give (63 a byte).
struct Reach {
    long long left, top, right, bottom;  // inclusive, the ring included
    long long columnEnd, rowEnd;         // the first column and row the file cannot reach
    bool empty() const { return left > right || top > bottom; }
};

Reach ReachOf(std::span<const std::uint8_t> file, int x, int y) {
    const long long planes = file.size() > 65 ? std::max<int>(file[65], 1) : 1;
    const long long bytesPerLine = std::max(Word(file, 66, false), 1);
    const long long data = file.size() > kHeaderSize ? file.size() - kHeaderSize : 0;
    const long long rows = data * 63 / (planes * bytesPerLine) + 1;
    Reach r{x - 1LL, y - 1LL, x + 8 * bytesPerLine, y + rows, x + 8 * bytesPerLine, y + rows};
    r.left = std::max(r.left, 0LL);
    r.top = std::max(r.top, 0LL);
    r.right = std::min<long long>(r.right, veldoria::kScreenWidth - 1);
    r.bottom = std::min<long long>(r.bottom, veldoria::kScreenHeight - 1);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const int x = Word(file, 4, true) * 8, y = Word(file, 6, true);
    const Reach reach = ReachOf(file, x, y);
    // On the stack: a screen from the heap would be mapped afresh for every
    // input, and that cost more than the drawing.
    veldoria::Screen screen;
    auto at = [&](long long px, long long py) -> std::uint8_t& {
        return screen.pixels[static_cast<std::size_t>(py * veldoria::kScreenWidth + px)];
    };
    for (long long py = reach.top; py <= reach.bottom && !reach.empty(); ++py)
        std::fill(&at(reach.left, py), &at(reach.right, py) + 1, kUntouched);
    const int status = veldoria::DrawPcx(file, screen, x, y);
    if (status != 0 && status != -2) std::abort();
    for (long long py = reach.top; py <= reach.bottom && !reach.empty(); ++py)
        for (long long px = reach.left; px <= reach.right; ++px) {
            const std::uint8_t p = at(px, py);
            const bool ring = px < x || py < y || px >= reach.columnEnd || py >= reach.rowEnd;
            if (p == kUntouched) continue;
            if (p > 15 || status != 0 || ring) std::abort();
        }
    return 0;
}
