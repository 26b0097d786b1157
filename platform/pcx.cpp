#include "platform/pcx.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace veldoria {

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::uint8_t kMaker = 10;
constexpr int kMaxPlanes = 4;

// For every byte of a plane line, its 8 pixels as the bytes of a 64-bit
// word (leftmost pixel first in memory): 1 where the bit is set, else 0.
constexpr std::array<std::uint64_t, 256> MakeSpread() {
    std::array<std::uint64_t, 256> table{};
    for (int v = 0; v < 256; ++v)
        for (int bit = 0; bit < 8; ++bit)
            if (v & (0x80 >> bit)) table[v] |= std::uint64_t{1} << (8 * bit);
    return table;
}
constexpr std::array<std::uint64_t, 256> kSpread = MakeSpread();

// The picture's layout as the header gives it.
struct Layout {
    int planes;
    int bytesPerLine;
};

// Draws one decoded picture row at screen row py: pixel bytes from 0 up to
// (not including) reachedBytes of plane 0; planes not decoded count as 0.
void DrawRow(const std::vector<std::uint8_t>& row, const Layout& layout, Screen& screen,
             long long x, long long py, int reachedBytes) {
    if (py < 0 || py >= kScreenHeight) return;
    std::uint8_t* line = screen.pixels.data() + static_cast<std::size_t>(py) * kScreenWidth;
    for (int b = 0; b < reachedBytes; ++b) {
        const long long left = x + 8LL * b;
        if (left >= kScreenWidth) break;
        if (left <= -8) continue;
        std::uint64_t colours = 0;
        for (int p = 0; p < layout.planes; ++p)
            colours |= kSpread[row[static_cast<std::size_t>(p) * layout.bytesPerLine + b]] << p;
        for (int i = 0; i < 8; ++i) {
            const long long px = left + i;
            if (px >= 0 && px < kScreenWidth)
                line[px] = static_cast<std::uint8_t>((colours >> (8 * i)) & 0xFF);
        }
    }
}

// Run-length decoding of everything after the header, one picture row at a
// time.  A run simply goes on into the next plane line or picture row.
void DecodeRows(std::span<const std::uint8_t> data, const Layout& layout, Screen& screen,
                long long x, long long y) {
    const std::size_t rowBytes = static_cast<std::size_t>(layout.planes) * layout.bytesPerLine;
    std::vector<std::uint8_t> row(rowBytes, 0);
    std::size_t filled = 0;
    long long py = y;
    auto put = [&](std::uint8_t value, std::size_t count) {
        while (count > 0) {
            const std::size_t n = std::min(count, rowBytes - filled);
            std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(filled), n, value);
            filled += n;
            count -= n;
            if (filled == rowBytes) {
                DrawRow(row, layout, screen, x, py, layout.bytesPerLine);
                ++py;
                filled = 0;
            }
        }
    };
    for (std::size_t i = 0; i < data.size() && py < kScreenHeight; ++i) {
        const std::uint8_t b = data[i];
        if (b >= 192) {
            if (i + 1 >= data.size()) break;  // a count with nothing to repeat
            put(data[++i], b & 63);
        } else {
            put(b, 1);
        }
    }
    // A last row cut short by the end of the file: what its first plane line
    // reached is drawn, with the planes that never came as 0.
    if (filled > 0 && py < kScreenHeight) {
        std::fill(row.begin() + static_cast<std::ptrdiff_t>(filled), row.end(), 0);
        const int reached = static_cast<int>(std::min<std::size_t>(filled, layout.bytesPerLine));
        DrawRow(row, layout, screen, x, py, reached);
    }
}

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, int value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// One plane line, run-length coded: runs of up to 63, and a single byte of
// 192 or more written as a run of one so it is not taken for a count.
void EncodeLine(const std::vector<std::uint8_t>& line, std::vector<std::uint8_t>& out) {
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t run = 1;
        while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
        if (run > 1 || line[i] >= 192) out.push_back(static_cast<std::uint8_t>(192 | run));
        out.push_back(line[i]);
        i += run;
    }
}

}  // namespace

int DrawPcx(std::span<const std::uint8_t> file, Screen& screen, int x, int y) {
    if (file.size() < kHeaderSize || file[0] != kMaker) return -2;
    const Layout layout{file[65], file[66] | (file[67] << 8)};
    // Only pictures of one to four planes make colour numbers 0..15; a
    // picture with no line length has nothing to draw.
    if (layout.planes < 1 || layout.planes > kMaxPlanes || layout.bytesPerLine == 0) return -2;
    DecodeRows(file.subspan(kHeaderSize), layout, screen, x, y);
    return 0;
}

std::vector<std::uint8_t> EncodePcx(std::span<const std::uint8_t> pixels, int width, int height) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("EncodePcx: picture size does not match its pixels");
    // Plane lines hold a whole, even number of bytes.
    const int bytesPerLine = ((width + 15) / 16) * 2;
    std::vector<std::uint8_t> out(kHeaderSize, 0);
    out[0] = kMaker;
    out[1] = 5;  // version
    out[2] = 1;  // run-length coded
    out[3] = 1;  // bits per pixel in each plane
    PutWord(out, 8, width - 1);
    PutWord(out, 10, height - 1);
    for (std::size_t c = 0; c < kEgaPalette.size(); ++c) {
        out[16 + 3 * c] = static_cast<std::uint8_t>(kEgaPalette[c] >> 16);
        out[17 + 3 * c] = static_cast<std::uint8_t>(kEgaPalette[c] >> 8);
        out[18 + 3 * c] = static_cast<std::uint8_t>(kEgaPalette[c]);
    }
    out[65] = kMaxPlanes;
    PutWord(out, 66, bytesPerLine);
    PutWord(out, 68, 1);  // colour palette
    std::vector<std::uint8_t> line(static_cast<std::size_t>(bytesPerLine));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int p = 0; p < kMaxPlanes; ++p) {
            std::fill(line.begin(), line.end(), 0);
            for (int x = 0; x < width; ++x)
                if (row[x] & (1 << p)) line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            EncodeLine(line, out);
        }
    }
    return out;
}

}  // namespace veldoria
