// A 640 x 350 picture of colour numbers and the few drawing tools the
// picture generator needs: rectangles, lines, round brushes, polygons and a
// smooth noise of our own, so every run draws exactly the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veldoria::mapart {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;

// The index of pixel (x, y) in a picture stored row by row.
inline std::size_t Index(int x, int y) {
    return std::size_t(y) * kWidth + x;
}

// Grow an area from the pixel indexes on stack through every pixel reached
// by steps up, down, left or right that is not yet marked and that join(n)
// accepts; each pixel added is marked, pushed and handed to added(n).
template <class Join, class Added>
void Spread(std::vector<int>& stack, std::vector<std::uint8_t>& marked, Join join, Added added) {
    while (!stack.empty()) {
        const int p = stack.back();
        stack.pop_back();
        const int x = p % kWidth, y = p / kWidth;
        const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
        for (int d = 0; d < 4; ++d) {
            if (nx[d] < 0 || ny[d] < 0 || nx[d] >= kWidth || ny[d] >= kHeight) continue;
            const std::size_t n = Index(nx[d], ny[d]);
            if (marked[n] || !join(n)) continue;
            marked[n] = 1;
            stack.push_back(int(n));
            added(n);
        }
    }
}

// A point in pixels; fractions place strokes between pixel centres.
struct Point {
    double x, y;
};

// Colour numbers row by row; everything drawn off the picture is clipped.
struct Canvas {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kHeight, 0);

    static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }
    // Colour at (x, y), or -1 off the picture.
    int Get(int x, int y) const {
        return Inside(x, y) ? pixels[static_cast<std::size_t>(y) * kWidth + x] : -1;
    }
    void Set(int x, int y, int c) {
        if (Inside(x, y)) pixels[static_cast<std::size_t>(y) * kWidth + x] = std::uint8_t(c);
    }
    // Rectangles with both corners included.
    void FillRect(int x1, int y1, int x2, int y2, int c);
    void Box(int x1, int y1, int x2, int y2, int c);
    // A one-pixel line from end to end, both ends included.
    void Line(int x1, int y1, int x2, int y2, int c);
    // A filled disc of radius r around (cx, cy).
    void Disc(double cx, double cy, double r, int c);
    // A line drawn with a round brush of radius r.
    void ThickLine(Point a, Point b, double r, int c);
    // The inside of a closed polygon (even-odd rule, pixel centres).
    void FillPolygon(const std::vector<Point>& points, int c);
};

// A well-mixed 32-bit hash of a lattice point and a seed.
std::uint32_t Hash(int x, int y, std::uint32_t seed);
// Smooth value noise in [0, 1] with features about one unit wide.
double ValueNoise(double x, double y, std::uint32_t seed);

// Small 5 x 7 block letters (digits, capitals, "+", "-", "." and blank) for
// the notes on the pictures.  Each glyph is drawn scale x scale per dot and
// advances 6 dots.
void DrawSmallText(Canvas& canvas, const char* text, int x, int y, int scale, int colour);
// Width in pixels of text drawn with DrawSmallText.
int SmallTextWidth(const char* text, int scale);

}  // namespace veldoria::mapart
