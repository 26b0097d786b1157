/*
 * Draws text as thick polylines: each letter is a set of strokes on a small unit grid, scaled to
 * the style's height and swept with a round brush. One text is drawn in several passes that differ
 * in offset, radius and colour, and later passes cover earlier ones, so their order makes the
 * look. The width calculation repeats the letter spacing used for drawing, and the two must change
 * together.
 */
#include "tools/mapgen/lettering.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace veldoria::mapart {

namespace {

// Letters on a grid 6 units wide and 10 high; each stroke a polyline.
using Stroke = std::vector<Point>;

// Angles are in degrees and y grows downwards, so -90 to 90 runs from the top through the right
// side to the bottom. Both end points are included, which lets a bowl join its straight strokes
// without a gap.
std::vector<Point> Arc(double cx, double cy, double rx, double ry, double from, double to) {
    std::vector<Point> points;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const double a = (from + (to - from) * i / kSteps) * 3.14159265358979 / 180;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}

std::vector<Stroke> LetterStrokes(char ch) {
    switch (ch) {
        case 'A':
            return {{{0, 10}, {3, 0}, {6, 10}}, {{1.1, 6.6}, {4.9, 6.6}}};
        case 'D': {
            Stroke bowl{{0, 0}, {2, 0}};
            for (const Point& p : Arc(2, 5, 4, 5, -90, 90)) bowl.push_back(p);
            bowl.push_back({0, 10});
            bowl.push_back({0, 0});
            return {bowl};
        }
        case 'E':
            return {{{6, 0}, {0, 0}, {0, 10}, {6, 10}}, {{0, 5}, {4.5, 5}}};
        case 'F':
            return {{{6, 0}, {0, 0}, {0, 10}}, {{0, 5}, {4.5, 5}}};
        case 'I':
            return {{{3, 0}, {3, 10}}, {{1.5, 0}, {4.5, 0}}, {{1.5, 10}, {4.5, 10}}};
        case 'L':
            return {{{0, 0}, {0, 10}, {6, 10}}};
        case 'M':
            return {{{0, 10}, {0, 0}, {3, 6}, {6, 0}, {6, 10}}};
        case 'O':
            return {Arc(3, 5, 3, 5, 0, 360)};
        case 'R': {
            Stroke bowl{{0, 10}, {0, 0}, {3.5, 0}};
            for (const Point& p : Arc(3.5, 2.5, 2.5, 2.5, -90, 90)) bowl.push_back(p);
            bowl.push_back({0, 5});
            return {bowl, {{3, 5}, {6, 10}}};
        }
        case 'V':
            return {{{0, 0}, {3, 10}, {6, 0}}};
        case 'W':
            return {{{0, 0}, {1.5, 10}, {3, 4}, {4.5, 10}, {6, 0}}};
        default:
            // A blank, or a letter without a case here, has no strokes but still takes a full
            // advance.
            return {};
    }
}

void DrawStrokes(Canvas& canvas, const char* text, double x, double y, const LetterStyle& style,
                 double dx, double dy, double radius, int colour) {
    const double unit = style.height / 10;
    // With height 40 and brush 5 the advance is 24 + 16 = 40.
    const double advance = 6 * unit + 3.2 * style.brush;
    for (const char* p = text; *p; ++p, x += advance)
        for (const Stroke& stroke : LetterStrokes(*p))
            for (std::size_t i = 0; i + 1 < stroke.size(); ++i)
                canvas.ThickLine({x + stroke[i].x * unit + dx, y + stroke[i].y * unit + dy},
                                 {x + stroke[i + 1].x * unit + dx, y + stroke[i + 1].y * unit + dy},
                                 radius, colour);
}

}  // namespace

void DrawLettering(Canvas& canvas, const char* text, double x, double y, const LetterStyle& style) {
    const double r = style.brush;
    DrawStrokes(canvas, text, x, y, style, r * 0.8, r * 0.8, r + 2, style.shadow);
    DrawStrokes(canvas, text, x, y, style, 0, 0, r + 2, style.outline);
    DrawStrokes(canvas, text, x, y, style, 0, 0, r, style.fill);
    // The lower part of the fill in its own colour, dithered where the two meet.
    if (style.lowerFill != style.fill) {
        // A separate canvas marks the fill's pixels, so others of the same colour in the picture
        // stay untouched.
        Canvas fill;
        DrawStrokes(fill, text, x, y, style, 0, 0, r, 1);
        // For y 10 and height 40 the split is 32: rows 30 to 33 are chequered, rows from 34 solid.
        const int split = int(y + style.height * 0.55);
        for (int py = split - 2; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px)
                if (fill.Get(px, py) == 1 && (py >= split + 2 || (px + py) % 2 == 0))
                    canvas.Set(px, py, style.lowerFill);
    }
    // Shifted up and left, yet thin enough to stay within the fill.
    DrawStrokes(canvas, text, x, y, style, -r * 0.35, -r * 0.35, r * 0.3, style.highlight);
}

double LetteringWidth(const char* text, const LetterStyle& style) {
    const double unit = style.height / 10;
    const int n = int(std::strlen(text));
    // Measured between stroke centres, without the gap after the last letter; brush and outline
    // reach brush + 2 further on each side.
    return n == 0 ? 0 : n * (6 * unit + 3.2 * style.brush) - 3.2 * style.brush;
}

}  // namespace veldoria::mapart
