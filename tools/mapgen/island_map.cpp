// Drawing the island map: city areas, outlines, rims, sea, lanes and the
// game's fixed screen furniture.
#include "tools/mapgen/island_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <string>

#include "tools/mapcheck/map_check.h"

namespace veldoria::mapart {

namespace {

// Squared widths of the rim along the coast and on each side of the gap
// between two cities that are no neighbours.
constexpr int kCoastRim = 9;
constexpr int kGapRim = 10;

// Pixels of one city that lie within two steps of the sea or of a city that
// is no neighbour form the rim: land in the region's colour, outside every
// city's area, so cities that are not neighbours never touch.
std::vector<std::uint8_t> AreasFromCells(const IslandLayout& layout) {
    std::vector<std::uint8_t> area(layout.cell.size(), 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int a = layout.cell[Index(x, y)];
            if (a == 0) continue;
            bool rim = false;
            for (int dy = -3; dy <= 3 && !rim; ++dy)
                for (int dx = -3; dx <= 3 && !rim; ++dx) {
                    const int d2 = dx * dx + dy * dy;
                    const int b =
                        Canvas::Inside(x + dx, y + dy) ? layout.cell[Index(x + dx, y + dy)] : 0;
                    rim = (b == 0 && d2 <= kCoastRim) ||
                          (b != 0 && b != a && !AreNeighbours(a, b) && d2 <= kGapRim);
                }
            if (!rim) area[Index(x, y)] = std::uint8_t(a);
        }
    return area;
}

// An area pixel is white where it meets anything that is not its own area:
// the rim, or a neighbour (the lower-numbered side draws the line between
// two cities of one region; both sides draw it between regions, so region
// borders are twice as thick).
std::vector<std::uint8_t> Outlines(const std::vector<std::uint8_t>& area) {
    std::vector<std::uint8_t> white(area.size(), 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int a = area[Index(x, y)];
            if (a == 0) continue;
            const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
            for (int d = 0; d < 4; ++d) {
                const int b = Canvas::Inside(nx[d], ny[d]) ? area[Index(nx[d], ny[d])] : 0;
                if (b == a) continue;
                if (b == 0 || a < b || RegionOf(a) != RegionOf(b)) white[Index(x, y)] = 1;
            }
        }
    return white;
}

// Parts of a city's area cut off from its owner point by its own outline
// would never take the owner's colour: they join the rim.  Returns how many
// pixels moved.
int DropPockets(std::vector<std::uint8_t>& area, const std::vector<std::uint8_t>& white) {
    std::vector<std::uint8_t> reached(area.size(), 0);
    for (int c = 1; c <= kCities; ++c) {
        const std::size_t start = Index(CityX[c] - 1, CityY[c] - 1);
        if (area[start] != c || white[start]) continue;
        std::vector<int> stack{int(start)};
        reached[start] = 1;
        Spread(
            stack, reached, [&](std::size_t n) { return area[n] == c && !white[n]; },
            [](std::size_t) {});
    }
    int moved = 0;
    for (std::size_t i = 0; i < area.size(); ++i)
        if (area[i] != 0 && !white[i] && !reached[i]) area[i] = 0, ++moved;
    // An outline that no longer borders its area's inside goes too.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = Index(x, y);
            if (!white[i] || area[i] == 0) continue;
            bool inner = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!Canvas::Inside(x + dx, y + dy)) continue;
                    const std::size_t n = Index(x + dx, y + dy);
                    inner = inner || (area[n] == area[i] && !white[n] && reached[n]);
                }
            if (!inner) area[i] = 0, ++moved;
        }
    return moved;
}

// Sea pixels: how many steps (in eight directions) to the nearest land.
std::vector<int> SeaDistance(const IslandLayout& layout) {
    std::vector<int> dist(layout.land.size(), std::numeric_limits<int>::max());
    std::queue<int> queue;
    for (std::size_t i = 0; i < dist.size(); ++i)
        if (layout.land[i]) dist[i] = 0, queue.push(int(i));
    while (!queue.empty()) {
        const int p = queue.front();
        queue.pop();
        const int x = p % kWidth, y = p / kWidth;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!Canvas::Inside(x + dx, y + dy)) continue;
                const std::size_t n = Index(x + dx, y + dy);
                if (dist[n] > dist[p] + 1) dist[n] = dist[p] + 1, queue.push(int(n));
            }
    }
    return dist;
}

void DrawLand(Canvas& canvas, const IslandLayout& layout) {
    std::vector<std::uint8_t> area = AreasFromCells(layout);
    std::vector<std::uint8_t> white = Outlines(area);
    while (DropPockets(area, white) > 0) white = Outlines(area);
    for (std::size_t i = 0; i < area.size(); ++i) {
        canvas.pixels[i] = std::uint8_t(kSeaColour);
        const int c = layout.cell[i];
        if (c == 0) continue;
        canvas.pixels[i] =
            std::uint8_t(white[i] && area[i] ? kOutlineColour : RegionColour[RegionOf(c)]);
    }
}

// Little crests on the open sea, away from the coasts and the furniture.
void DrawWaves(Canvas& canvas, const std::vector<int>& seaDistance) {
    constexpr int kShape[][2] = {{0, 0}, {1, -1}, {2, -1}, {3, 0}, {4, 0}, {5, -1}, {6, -1}};
    for (int gy = 0; gy < kHeight / 13 + 1; ++gy)
        for (int gx = 0; gx < kWidth / 23 + 1; ++gx) {
            const std::uint32_t h = Hash(gx, gy, 17);
            const int x = gx * 23 + int(h % 15), y = gy * 13 + 3 + int((h >> 8) % 8);
            bool clear = true;
            for (const auto& s : kShape) {
                const int px = x + s[0], py = y + s[1];
                clear = clear && Canvas::Inside(px, py) && seaDistance[Index(px, py)] > 5 &&
                        canvas.Get(px, py) == kSeaColour && px > 4 && py > 4 && px < kWidth - 5 &&
                        py < kHeight - 5;
            }
            if (clear)
                for (const auto& s : kShape) canvas.Set(x + s[0], y + s[1], kWaveColour);
        }
}

// The frame, the turn marker, the message area and the faction panel.
void DrawFurniture(Canvas& canvas) {
    canvas.Box(0, 0, kWidth - 1, kHeight - 1, kOutlineColour);
    canvas.Box(2, 2, kWidth - 3, kHeight - 3, 3);
    // Turn marker (around (304, 14)) above the message area; both enclosed
    // by colour 11, sharing the line between them.
    canvas.FillRect(296, 3, 462, 71, 7);
    canvas.Box(296, 3, 462, 71, kOutlineColour);
    canvas.FillRect(300, 6, 458, 67, 0);
    canvas.Box(300, 6, 458, 16, 11);
    canvas.Box(300, 16, 458, 67, 11);
    // The faction panel: names and counts are drawn on this white box.
    // Below it, the region colours with the bonus each region gives.
    canvas.FillRect(472, 16, 627, 112, 7);
    canvas.Box(472, 16, 627, 112, kOutlineColour);
    canvas.FillRect(475, 19, 624, 79, kOutlineColour);
    DrawSmallText(canvas, "REGION BONUS", 478, 84, 1, 0);
    for (int r = 1; r <= kRegions; ++r) {
        const int x = 476 + (r - 1) * 19;
        canvas.FillRect(x, 94, x + 16, 108, RegionColour[r]);
        canvas.Box(x, 94, x + 16, 108, 0);
        // Appended rather than "+" + number: g++ 12 warns of an overlapping
        // copy (-Wrestrict) that the insert at the front cannot make.
        std::string bonus = "+";
        bonus += std::to_string(Regions[r].bonus);
        DrawSmallText(canvas, bonus.c_str(), x + 3, 98, 1, 0);
    }
}

// Sea path between two cities' coasts, kept clear of every other city.
std::vector<int> SeaPath(const IslandLayout& layout, const Canvas& canvas, int a, int b) {
    const std::size_t n = layout.cell.size();
    std::vector<int> penalty(n, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int c = layout.cell[Index(x, y)];
            if (c == 0 || c == a || c == b) continue;
            for (int dy = -9; dy <= 9; ++dy)
                for (int dx = -9; dx <= 9; ++dx) {
                    if (!Canvas::Inside(x + dx, y + dy)) continue;
                    const int d = std::max(std::abs(dx), std::abs(dy));
                    int& p = penalty[Index(x + dx, y + dy)];
                    p = std::max(p, d <= 6 ? 1000 : 10 - d);
                }
        }
    auto open = [&](int x, int y) {
        const int c = canvas.Get(x, y);
        return (c == kSeaColour || c == kWaveColour) && penalty[Index(x, y)] < 1000;
    };
    auto touches = [&](int x, int y, int city) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Canvas::Inside(x + dx, y + dy) && layout.cell[Index(x + dx, y + dy)] == city)
                    return true;
        return false;
    };
    std::vector<int> dist(n, std::numeric_limits<int>::max()), from(n, -1);
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (open(x, y) && touches(x, y, a))
                dist[Index(x, y)] = 0, queue.push({0, int(Index(x, y))});
    while (!queue.empty()) {
        const auto [d, p] = queue.top();
        queue.pop();
        if (d > dist[p]) continue;
        const int x = p % kWidth, y = p / kWidth;
        if (touches(x, y, b)) {
            std::vector<int> path;
            for (int q = p; q != -1; q = from[q]) path.push_back(q);
            return path;
        }
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || !open(x + dx, y + dy)) continue;
                const int q = int(Index(x + dx, y + dy));
                const int step = (dx != 0 && dy != 0 ? 14 : 10) + penalty[q];
                if (d + step < dist[q]) dist[q] = d + step, from[q] = p, queue.push({dist[q], q});
            }
    }
    return {};
}

// Neighbours whose areas cannot meet on this geography are joined by a
// dashed sea lane, in a colour that is no outline and no owner.
void DrawSeaLanes(Canvas& canvas, const IslandLayout& layout) {
    const mapcheck::MapReport report = mapcheck::CheckIslandMap(canvas.pixels);
    for (const auto& link : report.laneLinks) {
        const std::vector<int> path = SeaPath(layout, canvas, link[0], link[1]);
        for (std::size_t i = 0; i < path.size(); ++i)
            if (i % 6 < 4 || i + 1 == path.size())
                canvas.pixels[std::size_t(path[i])] = std::uint8_t(mapcheck::kLaneColour);
    }
}

// The points of two label boxes that face each other.
Corridor FacingPoints(int a, int b) {
    auto facing = [](int lo1, int hi1, int lo2, int hi2, double& p1, double& p2) {
        if (hi1 < lo2)
            p1 = hi1, p2 = lo2;
        else if (hi2 < lo1)
            p1 = lo1, p2 = hi2;
        else
            p1 = p2 = (std::max(lo1, lo2) + std::min(hi1, hi2)) / 2.0;
    };
    Corridor k{a, b, {}, {}};
    facing(CityX[a] - 1, CityX[a] + 32, CityX[b] - 1, CityX[b] + 32, k.from.x, k.to.x);
    facing(CityY[a] - 1, CityY[a] + 18, CityY[b] - 1, CityY[b] + 18, k.from.y, k.to.y);
    return k;
}

// A corridor is usable when it runs over land and keeps clear of every
// other city's label box.
bool CorridorFits(const Corridor& k, const std::vector<std::uint8_t>& land) {
    const double len = std::hypot(k.to.x - k.from.x, k.to.y - k.from.y);
    for (int s = 0; s <= int(len); ++s) {
        const double t = len > 0 ? s / len : 0;
        const int x = int(std::lround(k.from.x + t * (k.to.x - k.from.x)));
        const int y = int(std::lround(k.from.y + t * (k.to.y - k.from.y)));
        if (!land[Index(x, y)]) return false;
        for (int c = 1; c <= kCities; ++c)
            if (c != k.a && c != k.b && x >= CityX[c] - 7 && x <= CityX[c] + 39 &&
                y >= CityY[c] - 7 && y <= CityY[c] + 25)
                return false;
    }
    return true;
}

}  // namespace

IslandLayout PlanIsland() {
    std::vector<Corridor> corridors;
    IslandLayout layout = LayOutIsland(corridors);
    for (int pass = 0; pass < 4; ++pass) {
        Canvas land;
        DrawLand(land, layout);
        const mapcheck::AreaMap map = mapcheck::MapAreas(land.pixels);
        bool added = false;
        for (int a = 1; a <= kCities; ++a)
            for (int b = a + 1; b <= kCities; ++b) {
                if (!AreNeighbours(a, b) || (map.contact[a][b] >= 3 * mapcheck::kMinContact &&
                                             map.contact[b][a] >= 3 * mapcheck::kMinContact))
                    continue;
                const bool known =
                    std::any_of(corridors.begin(), corridors.end(),
                                [&](const Corridor& k) { return k.a == a && k.b == b; });
                const Corridor k = FacingPoints(a, b);
                if (known || !CorridorFits(k, layout.land)) continue;
                corridors.push_back(k);
                added = true;
            }
        if (!added) break;
        layout = LayOutIsland(corridors);
    }
    return layout;
}

Canvas DrawIslandMap() {
    const IslandLayout layout = PlanIsland();
    Canvas canvas;
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), std::uint8_t(kSeaColour));
    DrawLand(canvas, layout);
    DrawWaves(canvas, SeaDistance(layout));
    DrawFurniture(canvas);
    DrawSeaLanes(canvas, layout);
    return canvas;
}

}  // namespace veldoria::mapart
