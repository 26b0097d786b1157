/*
 * Paints the icon by asking, for each output pixel, what colour its cell of a fixed grid has. The
 * colour comes from geometry alone: a rounded square, a wavy coast inside it and four sectors of
 * the island. CellColour tests these from the outside in, and DrawIcon turns the resulting palette
 * number into an opaque pixel.
 */
#include "frontend/icon.h"

#include <array>
#include <cmath>

#include "platform/screen.h"

namespace veldoria::desktop {

namespace {

constexpr int kGrid = 32;
constexpr int kTransparent = -1;
constexpr double kPi = 3.14159265358979323846;

// Adding 0.5 tests the cell's centre. The two waves vary the radius with the angle, which makes an
// ellipse into an uneven coast.
bool OnIsland(int x, int y) {
    const double dx = (x + 0.5 - 16.0) / 11.5;
    const double dy = (y + 0.5 - 16.5) / 10.0;
    const double angle = std::atan2(dy, dx);
    const double coast = 1.0 + 0.13 * std::sin(3 * angle + 0.6) + 0.07 * std::cos(5 * angle);
    return dx * dx + dy * dy < coast * coast;
}

// Which faction's quarter of the island a cell lies in, 0..3.
int Quarter(int x, int y) {
    // atan2 starts at -pi, so adding pi makes the angle positive before it is cut into quarters;
    // 0.45 turns the borders. Angles past a full turn give 4, which % 4 returns to quarter 0.
    const double angle = std::atan2(y + 0.5 - 16.5, x + 0.5 - 15.5) + kPi + 0.45;
    return static_cast<int>(std::floor(angle / (kPi / 2))) % 4;
}

// Outside the square with corners rounded by a radius of 4 cells.
bool OutsideRoundedSquare(int x, int y) {
    // Cells 4 to 27 count as 0 and the outer ones as 1 to 4. Cell (0, 3) gives 16 + 1 and stays
    // in; (1, 1) gives 9 + 9 and is cut off.
    const auto corner = [](int v) { return v < 4 ? 4 - v : v > kGrid - 5 ? v - (kGrid - 5) : 0; };
    const int cx = corner(x), cy = corner(y);
    return cx * cx + cy * cy > 16 + 1;
}

int CellColour(int x, int y) {
    constexpr std::array<int, 4> kFactions = {1, 8, 4, 2};  // blue, grey, red, green
    if (OutsideRoundedSquare(x, y)) return kTransparent;
    if (x == 0 || y == 0 || x == kGrid - 1 || y == kGrid - 1 || OutsideRoundedSquare(x - 1, y) ||
        OutsideRoundedSquare(x + 1, y) || OutsideRoundedSquare(x, y - 1) ||
        OutsideRoundedSquare(x, y + 1)) {
        return 1;
    }
    if (!OnIsland(x, y)) return 9;
    if (!OnIsland(x - 1, y) || !OnIsland(x + 1, y) || !OnIsland(x, y - 1) || !OnIsland(x, y + 1)) {
        return 15;
    }
    const int q = Quarter(x, y);
    // Looking only right and down marks one side of each border, so the line does not double in
    // width.
    if (Quarter(x + 1, y) != q || Quarter(x, y + 1) != q) return 15;
    return kFactions[q];
}

}  // namespace

std::vector<std::uint32_t> DrawIcon(int size) {
    if (size <= 0) return {};
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int colour = CellColour(x * kGrid / size, y * kGrid / size);
            out[static_cast<std::size_t>(y) * size + x] =
                colour == kTransparent ? 0U : 0xFF000000U | kEgaPalette[colour];
        }
    }
    return out;
}

}  // namespace veldoria::desktop
