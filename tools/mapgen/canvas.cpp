/*
 * Draws shapes and block letters in colour numbers, and supplies repeatable noise. The shapes all
 * end in Canvas::Set, which ignores points off the picture, so coordinates may lie beyond the
 * edges. Each shape overwrites what is under it, so the order of calls decides what shows. Box is
 * built from Line and DrawSmallText from FillRect. ValueNoise blends Hash values at whole-number
 * points; neither keeps state, so equal arguments give equal results.
 */
#include "tools/mapgen/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace veldoria::mapart {

// The corners may come in any order: min and max sort them for each axis.
void Canvas::FillRect(int x1, int y1, int x2, int y2, int c) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) Set(x, y, c);
}

void Canvas::Box(int x1, int y1, int x2, int y2, int c) {
    Line(x1, y1, x2, y1, c);
    Line(x1, y2, x2, y2, c);
    Line(x1, y1, x1, y2, c);
    Line(x2, y1, x2, y2, c);
}

// Bresenham's line in integers: err tracks how far the pixels stray from the true line, for any
// slope and direction. From (0, 0) to (3, 1) it sets (0, 0), (1, 0), (2, 1) and (3, 1).
void Canvas::Line(int x1, int y1, int x2, int y2, int c) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x1, y1, c);
        if (x1 == x2 && y1 == y2) return;
        // Taken once, before either step changes err, so both tests judge the same position; when
        // both pass, the step is diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

// Distances run to whole coordinates, so the fraction of the centre matters: radius 0.8 around
// (0.5, 0.5) paints a block of four pixels, while around (0, 0) it paints one.
void Canvas::Disc(double cx, double cy, double r, int c) {
    for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y)
        for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Set(x, y, c);
}

// Tests each pixel in the box around the stroke against the nearest point of the segment. When
// both ends coincide, t stays 0, which avoids dividing by zero and leaves a disc.
void Canvas::ThickLine(Point a, Point b, double r, int c) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const int x1 = int(std::floor(std::min(a.x, b.x) - r)),
              x2 = int(std::ceil(std::max(a.x, b.x) + r));
    const int y1 = int(std::floor(std::min(a.y, b.y) - r)),
              y2 = int(std::ceil(std::max(a.y, b.y) + r));
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            // Distance from the pixel to the segment.
            double t =
                len > 0 ? ((x - a.x) * (b.x - a.x) + (y - a.y) * (b.y - a.y)) / (len * len) : 0;
            // Clamping holds the nearest point between the ends, which rounds them. For a line
            // from (0, 0) to (10, 0), pixel (12, 0) gives t = 1.2, becomes 1, and lies 2 away.
            t = std::clamp(t, 0.0, 1.0);
            const double px = a.x + t * (b.x - a.x) - x, py = a.y + t * (b.y - a.y) - y;
            if (px * px + py * py <= r * r) Set(x, y, c);
        }
}

void Canvas::FillPolygon(const std::vector<Point>& points, int c) {
    // Fewer than three points enclose nothing.
    if (points.size() < 3) return;
    for (int y = 0; y < kHeight; ++y) {
        // The scan line runs through the middle of the pixel row, half a pixel below its whole
        // coordinate.
        const double cy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& p = points[i];
            const Point& q = points[(i + 1) % points.size()];
            // Counting a point on the scan line as above it makes a corner there count once where
            // the outline passes through, so crossings stay even. A level edge never qualifies, so
            // the division by q.y - p.y cannot be by zero.
            if ((p.y <= cy) != (q.y <= cy))
                xs.push_back(p.x + (cy - p.y) / (q.y - p.y) * (q.x - p.x));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as entry and exit. A pixel is filled when its middle lies from
        // the first up to, but not including, the second: crossings 2.0 and 5.0 fill x = 2, 3 and
        // 4.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5)); x + 0.5 < xs[i + 1]; ++x) Set(x, y, c);
    }
}

// Unsigned arithmetic wraps by definition, so negative coordinates work and results agree on every
// platform. The shifts bring high bits down, which multiplication alone cannot do, and ValueNoise
// reads the low 16 bits. Changing a constant changes the noise.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        seed * 0x9E3779B9u ^ std::uint32_t(x) * 0x85EBCA6Bu ^ std::uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double ValueNoise(double x, double y, std::uint32_t seed) {
    // floor, not a plain cast, keeps cells even across zero: x = -0.25 gives cell -1 and fraction
    // 0.75, where a cast would give cell 0 and a negative fraction.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    // Smoothstep weights make the noise continuous in its slope too.
    const double wx = fx * fx * (3 - 2 * fx), wy = fy * fy * (3 - 2 * fy);
    // The low 16 bits over 65535 give a value from 0 to 1, both included; blending between corners
    // cannot leave that range.
    auto v = [&](int dx, int dy) { return (Hash(ix + dx, iy + dy, seed) & 0xFFFF) / 65535.0; };
    const double top = v(0, 0) + (v(1, 0) - v(0, 0)) * wx;
    const double bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * wx;
    return top + (bottom - top) * wy;
}

namespace {

// Rows run from top to bottom and '#' marks a dot. DrawSmallText reads seven rows of five
// characters unchecked, so a new glyph must supply them all.
struct SmallGlyph {
    char ch;
    std::array<const char*, 7> rows;
};

// Our own block letters, five dots wide and seven high.
constexpr SmallGlyph kSmallGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
};

const SmallGlyph* FindGlyph(char ch) {
    for (const SmallGlyph& g : kSmallGlyphs)
        if (g.ch == ch) return &g;
    // Reached for a blank, a small letter or any other character not in the table.
    return nullptr;
}

}  // namespace

void DrawSmallText(Canvas& canvas, const char* text, int x, int y, int scale, int colour) {
    for (const char* p = text; *p; ++p, x += 6 * scale) {
        const SmallGlyph* g = FindGlyph(*p);
        // A character without a glyph still moves x on, because the step is in the loop header;
        // this is how blanks leave their space.
        if (!g) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[row][col] == '#')
                    canvas.FillRect(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                                    y + row * scale + scale - 1, colour);
    }
}

int SmallTextWidth(const char* text, int scale) {
    const int n = int(std::strlen(text));
    // The last glyph's blank sixth column is not counted: two characters at scale 2 are (12 - 1) *
    // 2 = 22 pixels wide. Empty text needs its own case, as the formula would go negative.
    return n == 0 ? 0 : (6 * n - 1) * scale;
}

}  // namespace veldoria::mapart
