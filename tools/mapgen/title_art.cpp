// The title and farewell pictures: a sky over the sea, the island in
// miniature, the factions' shields and the name in large letters.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/mapgen/lettering.h"
#include "tools/mapgen/pictures.h"

namespace veldoria::mapart {

namespace {

// The row where sky meets sea in both pictures; gradients, crests, sun and glitter are all placed
// from it.
constexpr int kHorizon = 160;

// Ordered 4 x 4 dither thresholds, 0..15.
int Bayer(int x, int y) {
    // Each of 0..15 occurs once, so a test of level > threshold passes for exactly level pixels
    // out of 16. The & 3 repeats the pattern every four pixels both ways.
    constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return kMatrix[y & 3][x & 3];
}

// A row and the colour that is still undithered there. Stops are listed from top to bottom.
struct Stop {
    int y, colour;
};

// Bands of colour from stop to stop, dithered between neighbours.
void DrawGradient(Canvas& canvas, const std::vector<Stop>& stops) {
    // The last stop's own row is not painted, so a gradient meant to reach the bottom ends with a
    // stop at kHeight. Two stops on the same row give an empty loop and no division by zero.
    for (std::size_t i = 0; i + 1 < stops.size(); ++i)
        for (int y = stops[i].y; y < stops[i + 1].y; ++y) {
            // Runs from 0, all the upper colour, to at most 16, all the lower one. Between stops
            // at 40 and 100, row 70 gives 17 * 30 / 60 = 8, half of each.
            const int level = 17 * (y - stops[i].y) / (stops[i + 1].y - stops[i].y);
            for (int x = 0; x < kWidth; ++x)
                canvas.Set(x, y, level > Bayer(x, y) ? stops[i + 1].colour : stops[i].colour);
        }
}

void DrawStars(Canvas& canvas, int below, int sky) {
    for (int i = 0; i < 110; ++i) {
        const std::uint32_t h = Hash(i, 0, 41);
        const int x = int(h % kWidth), y = int((h >> 10) % below);
        // Pixels already dithered to another colour are skipped, so the stars thin out as the sky
        // brightens. About one in three is white, the rest grey.
        if (canvas.Get(x, y) == sky) canvas.Set(x, y, (h >> 20) % 3 == 0 ? 15 : 7);
    }
}

void DrawCrests(Canvas& canvas, int colour, std::uint32_t seed) {
    // One crest per cell of 27 x 9 pixels, shifted inside it by the hash so that the grid does not
    // show.
    for (int gy = kHorizon + 4; gy < kHeight - 6; gy += 9)
        for (int gx = 0; gx < kWidth; gx += 27) {
            const std::uint32_t h = Hash(gx, gy, seed);
            const int x = gx + int(h % 20), y = gy + int((h >> 8) % 5);
            // Crests lengthen towards the viewer, one pixel for every 40 rows: 3..7 at the
            // horizon, 7..11 at row 320.
            const int len = 3 + int((h >> 16) % 5) + (y - kHorizon) / 40;
            canvas.Line(x, y, x + len, y, colour);
            canvas.Set(x + len + 1, y - 1, colour);
        }
}

// The island as seen from afar: the map's land at half size, regions in their
// colours, a white coast, a shadow on the water and a dot for every city.
void DrawMiniature(Canvas& canvas, const IslandLayout& layout, int left, int top, int shadow) {
    // Takes every second map pixel. Anything outside the map counts as 0, which is sea, so land at
    // the map's edge still gets a coast.
    auto cellAt = [&](int x, int y) -> int {
        const int sx = x * 2, sy = y * 2;
        if (!Canvas::Inside(sx, sy)) return 0;
        return layout.cell[std::size_t(sy) * kWidth + sx];
    };
    // The shadow is the whole land shape moved three pixels right and down. The land drawn next
    // covers most of it and leaves a rim at the lower right.
    for (int y = 0; y < kHeight / 2; ++y)
        for (int x = 0; x < kWidth / 2; ++x)
            if (cellAt(x, y) != 0) canvas.Set(left + x + 3, top + y + 3, shadow);
    for (int y = 0; y < kHeight / 2; ++y)
        for (int x = 0; x < kWidth / 2; ++x) {
            const int c = cellAt(x, y);
            if (c == 0) continue;
            const int region = RegionOf(c);
            bool coast = false, border = false;
            const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
            for (int d = 0; d < 4; ++d) {
                const int n = cellAt(nx[d], ny[d]);
                coast = coast || n == 0;
                border = border || (n != 0 && RegionOf(n) != region);
            }
            // Coast wins over border where a pixel touches both. Pixels on either side of a border
            // turn black, so the line is two pixels wide.
            canvas.Set(left + x, top + y, coast ? 15 : border ? 0 : RegionColour[region]);
        }
    for (int c = 1; c <= kCities; ++c) {
        // The offset is added before halving: a city at (100, 61) gets its dot at (left + 58, top
        // + 35). Dots come last so that land and borders cannot cover them.
        const int x = left + (CityX[c] + 16) / 2, y = top + (CityY[c] + 9) / 2;
        canvas.FillRect(x - 1, y - 1, x + 1, y + 1, 0);
        canvas.Set(x, y, 15);
    }
}

// A faction's shield in its colour, its name underneath.
void DrawShield(Canvas& canvas, int faction, int cx, int top) {
    // w is half the width and h the full height, so the shield is 44 pixels wide and 50 high.
    const double w = 22, h = 50;
    const std::vector<Point> outline = {{cx - w, top + 0.0},      {cx + w, top + 0.0},
                                        {cx + w, top + h * 0.55}, {cx + w * 0.55, top + h * 0.85},
                                        {cx + 0.0, top + h},      {cx - w * 0.55, top + h * 0.85},
                                        {cx - w, top + h * 0.55}};
    std::vector<Point> shadow = outline;
    for (Point& p : shadow) p.x += 3, p.y += 3;
    canvas.FillPolygon(shadow, 0);
    canvas.FillPolygon(outline, FactionColour[faction]);
    for (std::size_t i = 0; i < outline.size(); ++i)
        canvas.ThickLine(outline[i], outline[(i + 1) % outline.size()], 1.2, 15);
    // A star in the middle of the shield.
    for (int k = 0; k < 5; ++k) {
        // Steps of 144 degrees join every second of five points on a circle, which closes to a
        // five-pointed star after five strokes. -90 starts at the top because y grows downwards.
        const double a1 = (-90 + 144 * k) * 3.14159265358979 / 180;
        const double a2 = (-90 + 144 * (k + 1)) * 3.14159265358979 / 180;
        canvas.ThickLine({cx + 11 * std::cos(a1), top + 22 + 11 * std::sin(a1)},
                         {cx + 11 * std::cos(a2), top + 22 + 11 * std::sin(a2)}, 1.0, 14);
    }
    std::string name = FactionName[faction];
    for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    const int x = cx - SmallTextWidth(name.c_str(), 1) / 2;
    DrawSmallText(canvas, name.c_str(), x + 1, top + int(h) + 7, 1, 0);
    DrawSmallText(canvas, name.c_str(), x, top + int(h) + 6, 1, 15);
}

void CentredSmallText(Canvas& canvas, const char* text, int y, int colour, int shadow) {
    const int x = (kWidth - SmallTextWidth(text, 1)) / 2;
    DrawSmallText(canvas, text, x + 1, y + 1, 1, shadow);
    DrawSmallText(canvas, text, x, y, 1, colour);
}

void Centred(Canvas& canvas, const char* text, double y, const LetterStyle& style) {
    DrawLettering(canvas, text, (kWidth - LetteringWidth(text, style)) / 2, y, style);
}

}  // namespace

Canvas DrawTitle() {
    Canvas canvas;
    DrawGradient(canvas, {{0, 0}, {40, 0}, {100, 1}, {kHorizon, 9}});
    DrawStars(canvas, 90, 0);
    // Both stops have the same colour, so this is a plain fill of the sea.
    DrawGradient(canvas, {{kHorizon, 9}, {kHeight, 9}});
    canvas.Line(0, kHorizon, kWidth - 1, kHorizon, 11);
    DrawCrests(canvas, 11, 43);
    DrawMiniature(canvas, PlanIsland(), 160, 170, 1);
    DrawShield(canvas, 1, 80, 180);
    DrawShield(canvas, 2, 80, 262);
    DrawShield(canvas, 3, 560, 180);
    DrawShield(canvas, 4, 560, 262);
    Centred(canvas, "VELDORIA", 70, {58, 5.5, 14, 0, 0, 15, 6});
    CentredSmallText(canvas, "THE ISLAND OF THE FOUR FACTIONS", 145, 15, 0);
    // The ribbon under the version text, which the start-up writes in white
    // on light blue from (472, 42) to (575, 55).
    canvas.FillRect(462, 37, 585, 60, 9);
    // The fill leaves ten pixels beside the text and five above and below it. The two frames stand
    // one and three pixels outside the fill, with a line of sky between them.
    canvas.Box(461, 36, 586, 61, 15);
    canvas.Box(459, 34, 588, 63, 11);
    canvas.Box(0, 0, kWidth - 1, kHeight - 1, 11);
    return canvas;
}

Canvas DrawFarewell() {
    Canvas canvas;
    // Dusk: night above, the last light low over the sea.
    DrawGradient(canvas, {{0, 0}, {50, 0}, {95, 1}, {125, 5}, {145, 12}, {kHorizon, 14}});
    DrawStars(canvas, 60, 0);
    // The sun going down behind the sea, and its glitter on the water.
    canvas.Disc(500, kHorizon, 30, 12);
    canvas.Disc(500, kHorizon, 25, 14);
    canvas.Disc(500, kHorizon, 18, 15);
    // Must follow the discs: they reach 30 rows below the horizon, and this fill hides their lower
    // half.
    DrawGradient(canvas, {{kHorizon, 1}, {kHeight, 1}});
    DrawCrests(canvas, 9, 47);
    for (int y = kHorizon + 3; y < kHeight - 4; y += 5) {
        // The glitter narrows by one pixel every 8 rows, from 28 at the horizon to 6 at the lowest
        // streak. Each end is then pulled in by 0..6 pixels, so the ends can meet at column 500
        // but not cross.
        const int half = 28 - (y - kHorizon) / 8;
        const std::uint32_t h = Hash(y, 1, 53);
        if (half > 2)
            canvas.Line(500 - half + int(h % 7), y, 500 + half - int((h >> 4) % 7), y,
                        (y / 5) % 2 ? 14 : 12);
    }
    DrawMiniature(canvas, PlanIsland(), 40, 172, 0);
    Centred(canvas, "FAREWELL", 16, {46, 4.5, 14, 0, 0, 15, 6});
    Centred(canvas, "FROM VELDORIA", 84, {28, 3.2, 15, 0, 0, 15, 11});
    CentredSmallText(canvas, "THE FOUR FACTIONS AWAIT YOUR RETURN", 128, 15, 0);
    canvas.Box(0, 0, kWidth - 1, kHeight - 1, 11);
    return canvas;
}

}  // namespace veldoria::mapart
