#include "game/map_check.h"

#include <algorithm>
#include <string>
#include <utility>

namespace veldoria::mapcheck {

namespace {

constexpr int kWhite = 15;
constexpr int kMarkerBorder = 11;

std::size_t Index(int x, int y) {
    return std::size_t(y) * kWidth + x;
}
bool Inside(int x, int y) {
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight;
}

// A fill from (x, y) over the 4-connected pixels for which open(i) is true,
// one run of a row at a time: take(y, left, right) is called once for each
// run and must make its pixels no longer open.
template <class Open, class Take>
void Fill(int x, int y, std::vector<std::pair<int, int>>& seeds, Open open, Take take) {
    seeds.assign(1, {x, y});
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        const std::size_t row = Index(0, sy);
        if (!open(row + sx)) continue;
        int left = sx, right = sx;
        while (left > 0 && open(row + left - 1)) --left;
        while (right < kWidth - 1 && open(row + right + 1)) ++right;
        take(sy, left, right);
        // One seed for every run of open pixels just above and just below.
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= kHeight) continue;
            const std::size_t next = Index(0, ny);
            bool inRun = false;
            for (int nx = left; nx <= right; ++nx) {
                const bool o = open(next + nx);
                if (o && !inRun) seeds.push_back({nx, ny});
                inRun = o;
            }
        }
    }
}

bool RunOnEdge(int y, int left, int right) {
    return y == 0 || y == kHeight - 1 || left == 0 || right == kWidth - 1;
}
// The watcher's "<#>QUIT" hint is drawn at x 4..59, y 340..347, over
// whatever lies below.
bool RunUnderQuitHint(int y, int left, int right) {
    return y >= 340 && y <= 347 && left <= 59 && right >= 4;
}

// The fixed points of a city the game reads or fills from.
struct CityPoint {
    int dx, dy;
    const char* name;
};
constexpr CityPoint kCityPoints[] = {{-1, -1, "owner point"},
                                     {-1, 0, "battle point left of the label"},
                                     {0, -1, "battle point above the label"},
                                     {0, 10, "army label corner"}};

void CheckCityPoints(std::span<const std::uint8_t> pixels, const std::vector<std::uint8_t>& area,
                     int c, std::vector<Failure>& out) {
    const int x0 = CityX[c], y0 = CityY[c];
    for (const CityPoint& p : kCityPoints) {
        const int x = x0 + p.dx, y = y0 + p.dy;
        if (pixels[Index(x, y)] == kWhite)
            out.push_back({c, x, y, std::string(p.name) + " is white"});
        else if (area[Index(x, y)] != c)
            out.push_back({c, x, y, std::string(p.name) + " lies outside the city's area"});
    }
    // The label cells and a ring of one pixel around them: a label's strokes
    // must never touch an outline, or they could cut the area in two.
    for (int y = y0 - 1; y <= y0 + 18; ++y)
        for (int x = x0 - 1; x <= x0 + 32; ++x) {
            const bool cell = x >= x0 && x <= x0 + 31 && y >= y0 && y <= y0 + 17;
            const char* where = cell ? "label cell" : "pixel next to the labels";
            if (Inside(x, y) && pixels[Index(x, y)] == kWhite) {
                out.push_back({c, x, y, std::string(where) + " is white"});
                return;
            }
            if (!Inside(x, y) || area[Index(x, y)] != c) {
                out.push_back({c, x, y, std::string(where) + " lies outside the city's area"});
                return;
            }
        }
}

// One colour-11 area: closed, free of white and of every city, apart from
// the turn marker.  Marks its pixels in marked: 1 the turn marker, 2 the
// message area.
void CheckMarkedArea(std::span<const std::uint8_t> pixels, RulesReport& report, int x0, int y0,
                     const char* name, std::vector<std::pair<int, int>>& seeds) {
    if (pixels[Index(x0, y0)] == kMarkerBorder) {
        report.failures.push_back({0, x0, y0, std::string(name) + " starts on colour 11"});
        return;
    }
    std::vector<std::uint8_t>& marked = report.marked;
    if (marked[Index(x0, y0)] != 0) {
        report.failures.push_back(
            {0, x0, y0, std::string(name) + " is not apart from the turn marker"});
        return;
    }
    const std::uint8_t mark = x0 == 408 ? 2 : 1;
    const char* broken = nullptr;
    int bx = 0, by = 0, bcity = 0;
    std::uint8_t* const mine = marked.data();
    const std::uint8_t* const px = pixels.data();
    auto open = [mine, px](std::size_t i) { return mine[i] == 0 && px[i] != kMarkerBorder; };
    auto take = [&](int y, int left, int right) {
        const std::size_t row = Index(0, y);
        std::fill(marked.begin() + std::ptrdiff_t(row + left),
                  marked.begin() + std::ptrdiff_t(row + right + 1), mark);
        if (broken) return;
        if (RunOnEdge(y, left, right)) {
            broken = " is not enclosed by colour 11";
            bx = left, by = y;
            return;
        }
        for (int x = left; x <= right && !broken; ++x) {
            const std::size_t i = row + x;
            if (pixels[i] == kWhite)
                broken = " holds a white pixel";
            else if (report.area[i] != 0)
                broken = " reaches into a city's area";
            if (broken) bx = x, by = y, bcity = report.area[i];
        }
    };
    Fill(x0, y0, seeds, open, take);
    if (broken) report.failures.push_back({bcity, bx, by, std::string(name) + broken});
    if (mark != 2) return;
    for (int y = 17; y <= 66; ++y)
        for (int x = 301; x <= 457; ++x)
            if (marked[Index(x, y)] != mark) {
                report.failures.push_back(
                    {0, x, y, "message area is not wholly inside its colour-11 enclosure"});
                return;
            }
}

// The panel's names and counts are drawn on white, with a pixel to spare.
void CheckPanel(std::span<const std::uint8_t> pixels, std::vector<Failure>& out) {
    for (int y = 22; y <= 76; ++y)
        for (int x = 479; x <= 620; ++x)
            if (pixels[Index(x, y)] != kWhite) {
                out.push_back({0, x, y, "faction panel is not white"});
                return;
            }
}

}  // namespace

std::vector<std::uint8_t> FillCityAreas(std::span<const std::uint8_t> pixels,
                                        std::vector<Failure>& failures) {
    std::vector<std::uint8_t> area(pixels.size(), 0);
    std::vector<std::pair<int, int>> seeds;
    for (int c = 1; c <= kCities; ++c) {
        const int x0 = CityX[c] - 1, y0 = CityY[c] - 1;
        // A white owner point, or one that a lower city's area already
        // reached, is reported with the city's points.
        if (pixels[Index(x0, y0)] == kWhite || area[Index(x0, y0)] != 0) continue;
        bool edge = false, hint = false;
        // Plain pointers taken by value: the compiler need not reload them
        // after every store of a byte.
        std::uint8_t* const owner = area.data();
        const std::uint8_t* const px = pixels.data();
        auto open = [owner, px](std::size_t i) { return owner[i] == 0 && px[i] != kWhite; };
        auto take = [&, owner](int y, int left, int right) {
            std::fill(owner + Index(left, y), owner + Index(right, y) + 1, std::uint8_t(c));
            if (!edge && RunOnEdge(y, left, right)) {
                edge = true;
                failures.push_back({c, left, y, "area reaches the edge of the screen"});
            }
            if (!hint && RunUnderQuitHint(y, left, right)) {
                hint = true;
                failures.push_back(
                    {c, std::max(left, 4), y, "area lies under the \"<#>QUIT\" hint"});
            }
        };
        Fill(x0, y0, seeds, open, take);
    }
    return area;
}

std::string Describe(const Failure& failure) {
    std::string text;
    if (failure.city != 0) text = "city " + std::to_string(failure.city) + ": ";
    return text + failure.what + " at (" + std::to_string(failure.x) + ", " +
           std::to_string(failure.y) + ")";
}

RulesReport CheckMapRules(std::span<const std::uint8_t> pixels) {
    RulesReport report;
    if (pixels.size() != std::size_t(kWidth) * kHeight) {
        report.failures.push_back({0, 0, 0, "picture is not 640 x 350"});
        return report;
    }
    report.area = FillCityAreas(pixels, report.failures);
    for (int c = 1; c <= kCities; ++c) CheckCityPoints(pixels, report.area, c, report.failures);
    report.marked.assign(pixels.size(), 0);
    std::vector<std::pair<int, int>> seeds;
    CheckMarkedArea(pixels, report, 304, 14, "turn marker", seeds);
    CheckMarkedArea(pixels, report, 408, 50, "message area", seeds);
    CheckPanel(pixels, report.failures);
    return report;
}

bool MapMeetsRules(std::span<const std::uint8_t> pixels) {
    return CheckMapRules(pixels).failures.empty();
}

}  // namespace veldoria::mapcheck
