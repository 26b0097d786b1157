#include "tools/mapcheck/map_check.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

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

int Colour(std::span<const std::uint8_t> pixels, int x, int y) {
    return Inside(x, y) ? pixels[Index(x, y)] : -1;
}

constexpr int kStepX[4] = {1, -1, 0, 0};
constexpr int kStepY[4] = {0, 0, 1, -1};

// The fixed points of a city the game reads or fills from.
struct CityPoint {
    int dx, dy;
    const char* name;
};
constexpr CityPoint kCityPoints[] = {{-1, -1, "owner point"},
                                     {-1, 0, "battle point left of the label"},
                                     {0, -1, "battle point above the label"},
                                     {0, 10, "army label corner"}};

void CheckCityPoints(std::span<const std::uint8_t> pixels, const AreaMap& map, int c,
                     std::vector<Failure>& out) {
    const int x0 = CityX[c], y0 = CityY[c];
    for (const CityPoint& p : kCityPoints) {
        const int x = x0 + p.dx, y = y0 + p.dy;
        if (Colour(pixels, x, y) == kWhite)
            out.push_back({c, x, y, std::string(p.name) + " is white"});
        else if (map.area[Index(x, y)] != c)
            out.push_back({c, x, y, std::string(p.name) + " lies outside the city's area"});
    }
    // The label cells and a ring of one pixel around them: a label's strokes
    // must never touch an outline, or they could cut the area in two.
    for (int y = y0 - 1; y <= y0 + 18; ++y)
        for (int x = x0 - 1; x <= x0 + 32; ++x) {
            const bool cell = x >= x0 && x <= x0 + 31 && y >= y0 && y <= y0 + 17;
            const char* where = cell ? "label cell" : "pixel next to the labels";
            if (Colour(pixels, x, y) == kWhite) {
                out.push_back({c, x, y, std::string(where) + " is white"});
                return;
            }
            if (!Inside(x, y) || map.area[Index(x, y)] != c) {
                out.push_back({c, x, y, std::string(where) + " lies outside the city's area"});
                return;
            }
        }
}

// A city's area must stay off the screen's edge (the game draws its frame
// there) and out of the faction panel and the watcher's quit hint.
void CheckAreaBounds(const AreaMap& map, std::vector<Failure>& out) {
    std::array<bool, kCities + 1> reported{};
    auto report = [&](int x, int y, const char* what) {
        const int c = map.area[Index(x, y)];
        if (c == 0 || reported[c]) return;
        reported[c] = true;
        out.push_back({c, x, y, what});
    };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1)
                report(x, y, "area reaches the edge of the screen");
            if (x >= 4 && x <= 59 && y >= 340 && y <= 347)
                report(x, y, "area lies under the \"<#>QUIT\" hint");
        }
}

void CheckBorders(const AreaMap& map, MapReport& report) {
    for (int a = 1; a <= kCities; ++a)
        for (int b = a + 1; b <= kCities; ++b) {
            const bool touch = map.contact[a][b] >= kMinContact && map.contact[b][a] >= kMinContact;
            if (AreNeighbours(a, b)) {
                if (!touch) report.laneLinks.push_back({a, b});
            } else if (map.gap[a][b] < kMinGap) {
                std::ostringstream what;
                what << "area comes within " << map.gap[a][b] << " pixels of city " << b
                     << ", which is no neighbour";
                report.failures.push_back({a, CityX[a], CityY[a], what.str()});
            }
        }
}

// Cities whose areas lie within reach of the pixels of one lane.
std::vector<int> CitiesNearLane(const AreaMap& map, const std::vector<int>& members) {
    std::vector<int> cities;
    for (int p : members) {
        const int px = p % kWidth, py = p / kWidth;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx) {
                if (!Inside(px + dx, py + dy)) continue;
                const int c = map.area[Index(px + dx, py + dy)];
                if (c != 0 && std::find(cities.begin(), cities.end(), c) == cities.end())
                    cities.push_back(c);
            }
    }
    std::sort(cities.begin(), cities.end());
    return cities;
}

// Sea lanes: dashes of kLaneColour outside every area and both colour-11
// areas.  Dashes up to four pixels apart count as one lane.  Each lane that
// comes near a city must run between exactly two neighbours; each pair of
// neighbours whose areas do not touch needs one.
void CheckLanes(std::span<const std::uint8_t> pixels, const AreaMap& map,
                const std::vector<bool>& marked, MapReport& report) {
    std::vector<int> lane(pixels.size(), 0);  // 0 no lane, -1 unvisited lane, k lane k
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] == kLaneColour && map.area[i] == 0 && !marked[i]) lane[i] = -1;
    std::vector<std::array<int, 2>> joined;
    int lanes = 0;
    for (std::size_t start = 0; start < lane.size(); ++start) {
        if (lane[start] != -1) continue;
        ++lanes;
        std::vector<int> members{int(start)};
        lane[start] = lanes;
        for (std::size_t k = 0; k < members.size(); ++k) {
            const int px = members[k] % kWidth, py = members[k] / kWidth;
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx)
                    if (Inside(px + dx, py + dy) && lane[Index(px + dx, py + dy)] == -1) {
                        lane[Index(px + dx, py + dy)] = lanes;
                        members.push_back(int(Index(px + dx, py + dy)));
                    }
        }
        const std::vector<int> cities = CitiesNearLane(map, members);
        const int x = members[0] % kWidth, y = members[0] / kWidth;
        if (cities.empty()) continue;  // black on the open sea, far from every city
        if (cities.size() != 2 || !AreNeighbours(cities[0], cities[1])) {
            std::ostringstream what;
            what << "sea lane does not join two neighbours (it reaches " << cities.size()
                 << " cities)";
            report.failures.push_back({cities[0], x, y, what.str()});
        } else {
            joined.push_back({cities[0], cities[1]});
        }
    }
    for (const auto& link : report.laneLinks)
        if (std::find(joined.begin(), joined.end(), link) == joined.end()) {
            std::ostringstream what;
            what << "neighbour " << link[1]
                 << " shares no outline and no sea lane joins the two cities";
            report.failures.push_back({link[0], CityX[link[0]], CityY[link[0]], what.str()});
        }
}

// The turn marker around (304, 14) and the win area around the message area,
// each enclosed by colour 11: closed, free of white and of every city.
std::vector<bool> CheckMarkedAreas(std::span<const std::uint8_t> pixels, const AreaMap& map,
                                   std::vector<Failure>& out) {
    std::vector<bool> marked(pixels.size(), false);
    struct Marked {
        int x, y;
        const char* name;
    };
    const Marked areas[] = {{304, 14, "turn marker"}, {408, 50, "message area"}};
    std::vector<bool> first;
    for (const Marked& m : areas) {
        const std::vector<bool> mask = FillMask(pixels, m.x, m.y, kMarkerBorder);
        if (mask.empty()) {
            out.push_back({0, m.x, m.y, std::string(m.name) + " starts on colour 11"});
            continue;
        }
        bool broken = false;
        for (int y = 0; y < kHeight && !broken; ++y)
            for (int x = 0; x < kWidth && !broken; ++x) {
                const std::size_t i = Index(x, y);
                if (!mask[i]) continue;
                const char* what = nullptr;
                if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1)
                    what = " is not enclosed by colour 11";
                else if (pixels[i] == kWhite)
                    what = " holds a white pixel";
                else if (map.area[i] != 0)
                    what = " reaches into a city's area";
                else if (!first.empty() && first[i])
                    what = " is not apart from the turn marker";
                if (what) {
                    out.push_back({map.area[i], x, y, std::string(m.name) + what});
                    broken = true;
                }
                marked[i] = true;
            }
        if (first.empty()) first = mask;
        if (m.x == 408)
            for (int y = 17; y <= 66; ++y)
                for (int x = 301; x <= 457; ++x)
                    if (!mask[Index(x, y)]) {
                        out.push_back({0, x, y,
                                       "message area is not wholly inside its colour-11 "
                                       "enclosure"});
                        y = 67;
                        break;
                    }
    }
    return marked;
}

void CheckPanelAndColours(std::span<const std::uint8_t> pixels, std::vector<Failure>& out) {
    // The panel's names and counts are drawn on white, with a pixel to spare.
    for (int y = 22; y <= 76; ++y)
        for (int x = 479; x <= 620; ++x)
            if (pixels[Index(x, y)] != kWhite) {
                out.push_back({0, x, y, "faction panel is not white"});
                y = 77;
                break;
            }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (FactionOfColour(pixels[Index(x, y)]) != 0) {
                out.push_back({0, x, y, "a faction's colour is part of the picture"});
                return;
            }
}

}  // namespace

std::vector<bool> FillMask(std::span<const std::uint8_t> pixels, int x, int y, int border) {
    if (!Inside(x, y) || pixels[Index(x, y)] == border) return {};
    std::vector<bool> mask(pixels.size(), false);
    std::vector<int> stack{int(Index(x, y))};
    mask[Index(x, y)] = true;
    while (!stack.empty()) {
        const int p = stack.back();
        stack.pop_back();
        for (int d = 0; d < 4; ++d) {
            const int nx = p % kWidth + kStepX[d], ny = p / kWidth + kStepY[d];
            if (!Inside(nx, ny)) continue;
            const std::size_t n = Index(nx, ny);
            if (mask[n] || pixels[n] == border) continue;
            mask[n] = true;
            stack.push_back(int(n));
        }
    }
    return mask;
}

AreaMap MapAreas(std::span<const std::uint8_t> pixels) {
    AreaMap map;
    map.area.assign(pixels.size(), 0);
    for (int c = 1; c <= kCities; ++c) {
        const std::vector<bool> mask = FillMask(pixels, CityX[c] - 1, CityY[c] - 1, kWhite);
        for (std::size_t i = 0; i < mask.size(); ++i)
            if (mask[i] && map.area[i] == 0) map.area[i] = c;
    }
    for (auto& row : map.gap) row.fill(kMinGap);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int a = map.area[Index(x, y)];
            if (a == 0) continue;
            for (int d = 0; d < 4; ++d) {
                // a | white | b, or a | white | white | b
                for (int k = 2; k <= 3; ++k) {
                    const int bx = x + k * kStepX[d], by = y + k * kStepY[d];
                    if (Colour(pixels, x + kStepX[d], y + kStepY[d]) != kWhite) break;
                    if (!Inside(bx, by)) break;
                    const int b = map.area[Index(bx, by)];
                    if (b != 0 && b != a) {
                        ++map.contact[a][b];
                        break;
                    }
                    if (Colour(pixels, bx, by) != kWhite) break;
                }
            }
            for (int dy = -(kMinGap - 1); dy <= kMinGap - 1; ++dy)
                for (int dx = -(kMinGap - 1); dx <= kMinGap - 1; ++dx) {
                    if (!Inside(x + dx, y + dy)) continue;
                    const int b = map.area[Index(x + dx, y + dy)];
                    if (b == 0 || b == a) continue;
                    const int dist = std::max(std::abs(dx), std::abs(dy));
                    map.gap[a][b] = std::min(map.gap[a][b], dist);
                }
        }
    return map;
}

std::string Describe(const Failure& failure) {
    std::ostringstream text;
    if (failure.city != 0) text << "city " << failure.city << ": ";
    text << failure.what << " at (" << failure.x << ", " << failure.y << ")";
    return text.str();
}

MapReport CheckIslandMap(std::span<const std::uint8_t> pixels) {
    MapReport report;
    if (pixels.size() != std::size_t(kWidth) * kHeight) {
        report.failures.push_back({0, 0, 0, "picture is not 640 x 350"});
        return report;
    }
    const AreaMap map = MapAreas(pixels);
    for (int c = 1; c <= kCities; ++c) CheckCityPoints(pixels, map, c, report.failures);
    CheckAreaBounds(map, report.failures);
    CheckBorders(map, report);
    const std::vector<bool> marked = CheckMarkedAreas(pixels, map, report.failures);
    CheckLanes(pixels, map, marked, report);
    CheckPanelAndColours(pixels, report.failures);
    return report;
}

}  // namespace veldoria::mapcheck
