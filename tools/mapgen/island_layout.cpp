// The shape of the island and the partition of its land among the cities.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "tools/mapgen/island_map.h"

namespace veldoria::mapart {

namespace {

// Distance from (x, y) to city c's label box, the cells of both labels with
// the owner point's row and column: 0 inside.
double BoxDistance(int x, int y, int c) {
    const int x1 = CityX[c] - 1, x2 = CityX[c] + 32, y1 = CityY[c] - 1, y2 = CityY[c] + 18;
    const double dx = x < x1 ? x1 - x : (x > x2 ? x - x2 : 0);
    const double dy = y < y1 ? y1 - y : (y > y2 ? y - y2 : 0);
    return std::hypot(dx, dy);
}

// How far a pixel lies inside the rectangle (negative outside).
double Inside(int x, int y, int x1, int y1, int x2, int y2) {
    return std::min({double(x - x1), double(x2 - x), double(y - y1), double(y2 - y)});
}

// The sea the island must leave free: the message area with the turn marker,
// the faction panel, the watcher's quit hint and a border along the frame.
// Each keeps a wavy margin so the coast there looks like a coast.
bool KeptAsSea(int x, int y) {
    const double wave = 6 * ValueNoise(x / 11.0, y / 11.0, 13);
    const double frame = std::min({x, y, kWidth - 1 - x, kHeight - 1 - y});
    if (frame < 9 + wave) return true;
    if (Inside(x, y, 288, -20, 468, 78) > -wave) return true;   // message area, turn marker
    if (Inside(x, y, 462, -20, 700, 118) > -wave) return true;  // faction panel, region bonuses
    if (Inside(x, y, -20, 332, 66, 400) > -wave) return true;   // "<#>QUIT"
    return false;
}

// Bays and the inland sea, where the coast bends in between cities that are
// no neighbours (and where two neighbours face each other across water).
bool InWater(int x, int y) {
    struct Bay {
        double x, y, rx, ry;
    };
    constexpr Bay kBays[] = {
        {250, 172, 21, 30},  // the inland sea between 40 and 34
        {104, 344, 44, 20},  // south bay between the south-west cape and the south coast
        {446, 344, 30, 24},  // south bay between 19, 20 and 26
        {4, 228, 20, 12},    // west bay between 7 and 8
        {142, 0, 20, 24},    // north bay between 2 and 43
        {640, 230, 32, 22},  // east bay between 27 and 24
        {270, 0, 18, 40},    // north bay between 38 and the message area
    };
    const double wobble = 0.22 * (ValueNoise(x / 9.0, y / 9.0, 7) - 0.5);
    for (const Bay& b : kBays) {
        const double ex = (x - b.x) / b.rx, ey = (y - b.y) / b.ry;
        if (ex * ex + ey * ey < 1.0 + wobble) return true;
    }
    return false;
}

// Land pixels reachable from a label box; anything else (islets far from
// every city) goes back to the sea.  Small enclosed ponds become land.
void Tidy(std::vector<std::uint8_t>& land) {
    std::vector<std::uint8_t> seen(land.size(), 0);
    std::vector<int> stack;
    for (int c = 1; c <= kCities; ++c) {
        const std::size_t i = Index(CityX[c], CityY[c]);
        if (land[i] && !seen[i]) seen[i] = 1, stack.push_back(int(i));
    }
    Spread(
        stack, seen, [&](std::size_t n) { return land[n] != 0; }, [](std::size_t) {});
    for (std::size_t i = 0; i < land.size(); ++i)
        if (land[i] && !seen[i]) land[i] = 0;
    // Ponds: sea pockets of fewer than 150 pixels.
    for (std::size_t start = 0; start < land.size(); ++start) {
        if (land[start] || seen[start]) continue;
        std::vector<int> pond{int(start)};
        seen[start] = 1;
        stack = pond;
        Spread(
            stack, seen, [&](std::size_t n) { return land[n] == 0; },
            [&](std::size_t n) { pond.push_back(int(n)); });
        if (pond.size() < 150)
            for (int p : pond) land[p] = 1;
    }
}

// Chamfer distance (steps of 3 straight, 4 diagonal, divided by 3) from every
// pixel to the nearest pixel where mask is set.
std::vector<double> DistanceTo(const std::vector<std::uint8_t>& mask) {
    constexpr int kFar = 1 << 28;
    std::vector<int> d(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) d[i] = mask[i] ? 0 : kFar;
    auto relax = [&](int x, int y, int dx, int dy, int step) {
        if (!Canvas::Inside(x + dx, y + dy)) return;
        int& here = d[Index(x, y)];
        here = std::min(here, d[Index(x + dx, y + dy)] + step);
    };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            relax(x, y, -1, 0, 3), relax(x, y, 0, -1, 3);
            relax(x, y, -1, -1, 4), relax(x, y, 1, -1, 4);
        }
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = kWidth - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 3), relax(x, y, 0, 1, 3);
            relax(x, y, 1, 1, 4), relax(x, y, -1, 1, 4);
        }
    std::vector<double> out(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) out[i] = d[i] / 3.0;
    return out;
}

}  // namespace

std::vector<std::uint8_t> LandMask() {
    std::vector<std::uint8_t> land(std::size_t(kWidth) * kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double nearest = 1e9;
            for (int c = 1; c <= kCities; ++c) nearest = std::min(nearest, BoxDistance(x, y, c));
            const double reach = 24 + 18 * (ValueNoise(x / 45.0, y / 45.0, 3) - 0.5) +
                                 8 * (ValueNoise(x / 12.0, y / 12.0, 5) - 0.5);
            land[Index(x, y)] = nearest < reach;
        }
    // Close the land: straits narrower than about 50 pixels between the
    // cities' shores fill in, the outer coast stays where it is.
    const std::vector<double> toLand = DistanceTo(land);
    std::vector<std::uint8_t> grown(land.size());
    for (std::size_t i = 0; i < land.size(); ++i) grown[i] = toLand[i] > 26;
    const std::vector<double> toSea = DistanceTo(grown);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = Index(x, y);
            bool isLand = toSea[i] > 26 && !KeptAsSea(x, y) && !InWater(x, y);
            double nearest = 1e9;
            for (int c = 1; c <= kCities; ++c) nearest = std::min(nearest, BoxDistance(x, y, c));
            if (nearest <= 7) isLand = true;  // every label box keeps its shore
            land[i] = isLand;
        }
    Tidy(land);
    return land;
}

IslandLayout LayOutIsland(const std::vector<Corridor>& corridors) {
    IslandLayout layout;
    layout.land = LandMask();
    layout.cell.assign(layout.land.size(), 0);
    // Nearest label box over land, with a gentle noise in the step cost so
    // the borders wander like real ones.
    std::vector<double> dist(layout.land.size(), std::numeric_limits<double>::infinity());
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (int c = 1; c <= kCities; ++c)
        for (int y = CityY[c] - 1; y <= CityY[c] + 18; ++y)
            for (int x = CityX[c] - 1; x <= CityX[c] + 32; ++x) {
                const std::size_t i = Index(x, y);
                dist[i] = 0;
                layout.cell[i] = std::uint8_t(c);
                queue.push({0.0, int(i)});
            }
    // A corridor is a line of seeds, its first half one city's, the rest
    // the other's, so the two cells meet half way.
    for (const Corridor& k : corridors) {
        const double len = std::hypot(k.to.x - k.from.x, k.to.y - k.from.y);
        for (int s = 0; s <= int(len); ++s) {
            const double t = len > 0 ? s / len : 0;
            const int x = int(std::lround(k.from.x + t * (k.to.x - k.from.x)));
            const int y = int(std::lround(k.from.y + t * (k.to.y - k.from.y)));
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    if (!Canvas::Inside(x + dx, y + dy)) continue;
                    const std::size_t i = Index(x + dx, y + dy);
                    if (!layout.land[i] || dist[i] == 0) continue;
                    dist[i] = 0;
                    layout.cell[i] = std::uint8_t(t < 0.5 ? k.a : k.b);
                    queue.push({0.0, int(i)});
                }
        }
    }
    std::vector<double> cost(layout.land.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            cost[Index(x, y)] = 0.6 + 0.8 * ValueNoise(x / 16.0, y / 16.0, 9);
    while (!queue.empty()) {
        const auto [d, p] = queue.top();
        queue.pop();
        if (d > dist[p]) continue;
        const int x = p % kWidth, y = p / kWidth;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || !Canvas::Inside(x + dx, y + dy)) continue;
                const std::size_t n = Index(x + dx, y + dy);
                if (!layout.land[n]) continue;
                const double step =
                    (dx != 0 && dy != 0 ? 1.41421356 : 1.0) * (cost[p] + cost[n]) / 2;
                if (d + step < dist[n]) {
                    dist[n] = d + step;
                    layout.cell[n] = layout.cell[p];
                    queue.push({dist[n], int(n)});
                }
            }
    }
    return layout;
}

}  // namespace veldoria::mapart
