/*
 * Judges a 640 x 350 picture of colour numbers as an island map and collects what it breaks in one
 * MapReport. CheckIslandMap takes the rule failures from CheckMapRules, then has MapAreas measure
 * how the city areas face and approach each other. CheckBorders turns those tables into failures
 * and a list of neighbour pairs that need a sea lane. CheckLanes groups lane-coloured pixels into
 * lanes and looks for those pairs, so it must run after CheckBorders.
 */
#include "tools/mapcheck/map_check.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace veldoria::mapcheck {

namespace {

constexpr int kWhite = 15;

std::size_t Index(int x, int y) {
    return std::size_t(y) * kWidth + x;
}
bool Inside(int x, int y) {
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight;
}

// The -1 for a place off the picture equals no colour number, so the picture's edge is never taken
// for a white outline.
int Colour(std::span<const std::uint8_t> pixels, int x, int y) {
    return Inside(x, y) ? pixels[Index(x, y)] : -1;
}

constexpr int kStepX[4] = {1, -1, 0, 0};
constexpr int kStepY[4] = {0, 0, 1, -1};

void CheckBorders(const AreaMap& map, MapReport& report) {
    for (int a = 1; a <= kCities; ++a)
        for (int b = a + 1; b <= kCities; ++b) {
            // Pairs are visited once, with a < b; the gap table can be read one way because
            // MapAreas looks equally far in all directions from both areas.
            const bool touch = map.contact[a][b] >= kMinContact && map.contact[b][a] >= kMinContact;
            if (AreNeighbours(a, b)) {
                // Stored lower number first; CheckLanes compares whole pairs, so this order must
                // match the one it builds.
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
        // The square reaches five pixels each way because a lane stops outside the white outline,
        // while only pixels inside it carry a city number.
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx) {
                if (!Inside(px + dx, py + dy)) continue;
                const int c = map.area[Index(px + dx, py + dy)];
                if (c != 0 && std::find(cities.begin(), cities.end(), c) == cities.end())
                    cities.push_back(c);
            }
    }
    // Sorting puts the lower city first, as in laneLinks; a lane found from city 7 to city 3 must
    // still match {3, 7}.
    std::sort(cities.begin(), cities.end());
    return cities;
}

// Sea lanes: dashes of kLaneColour outside every area and both colour-11
// areas.  Dashes up to four pixels apart count as one lane.  Each lane that
// comes near a city must run between exactly two neighbours; each pair of
// neighbours whose areas do not touch needs one.
void CheckLanes(std::span<const std::uint8_t> pixels, const AreaMap& map,
                const std::vector<std::uint8_t>& marked, MapReport& report) {
    std::vector<int> lane(pixels.size(), 0);  // 0 no lane, -1 unvisited lane, k lane k
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] == kLaneColour && map.area[i] == 0 && marked[i] == 0) lane[i] = -1;
    std::vector<std::array<int, 2>> joined;
    int lanes = 0;
    // The scan runs row by row, so the pixel that starts a lane is its topmost one, leftmost in
    // that row; failures give it as the lane's place.
    for (std::size_t start = 0; start < lane.size(); ++start) {
        if (lane[start] != -1) continue;
        ++lanes;
        std::vector<int> members{int(start)};
        lane[start] = lanes;
        // members is both the queue and the result and grows during the loop, so it is walked by
        // index: push_back may move the storage. A pixel is numbered when it is pushed, which
        // keeps it from entering twice.
        for (std::size_t k = 0; k < members.size(); ++k) {
            const int px = members[k] % kWidth, py = members[k] / kWidth;
            // A dash ending at x = 100 joins one starting at x = 104 in the same row; one starting
            // at 105 is out of this window's reach.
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
        // The list is not empty here, so cities[0] can name the failure. A lane reaching one city
        // or three fails just as one between two strangers does.
        if (cities.size() != 2 || !AreNeighbours(cities[0], cities[1])) {
            std::ostringstream what;
            what << "sea lane does not join two neighbours (it reaches " << cities.size()
                 << " cities)";
            report.failures.push_back({cities[0], x, y, what.str()});
        } else {
            joined.push_back({cities[0], cities[1]});
        }
    }
    // Runs once all the lanes are known, since a pair may be joined by a lane found late in the
    // scan.
    for (const auto& link : report.laneLinks)
        if (std::find(joined.begin(), joined.end(), link) == joined.end()) {
            std::ostringstream what;
            what << "neighbour " << link[1]
                 << " shares no outline and no sea lane joins the two cities";
            report.failures.push_back({link[0], CityX[link[0]], CityY[link[0]], what.str()});
        }
}

// No faction's colour is part of the picture, so only an owner colours
// the map in a faction's colour.
void CheckColours(std::span<const std::uint8_t> pixels, std::vector<Failure>& out) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (FactionOfColour(pixels[Index(x, y)]) != 0) {
                out.push_back({0, x, y, "a faction's colour is part of the picture"});
                // One failure is enough, however many pixels have such a colour.
                return;
            }
}

}  // namespace

AreaMap MapAreas(std::span<const std::uint8_t> pixels) {
    AreaMap map;
    // Failures of the fill are dropped here; CheckIslandMap takes its rule failures from
    // CheckMapRules.
    std::vector<Failure> ignored;
    map.area = FillCityAreas(pixels, ignored);
    // Starting at the cap lets the minimum below only lower a gap, and pairs that never come close
    // keep a value that passes.
    for (auto& row : map.gap) row.fill(kMinGap);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int a = map.area[Index(x, y)];
            if (a == 0) continue;
            for (int d = 0; d < 4; ++d) {
                // a | white | b, or a | white | white | b
                for (int k = 2; k <= 3; ++k) {
                    const int bx = x + k * kStepX[d], by = y + k * kStepY[d];
                    // The first step must be white. For k = 2 the second pixel is tested for
                    // another area; if it is white too, k = 3 tests the third, so an outline three
                    // pixels thick counts as no contact.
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
            // Looks at distances 1 to 3 only, as anything further cannot lower the starting 4. The
            // larger of the two offsets counts: 3 across and 2 down is a distance of 3.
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

MapReport CheckIslandMap(std::span<const std::uint8_t> pixels) {
    MapReport report;
    // Must come first: the checks below index a full 640 x 350 picture and would read past the end
    // of a shorter one.
    if (pixels.size() != std::size_t(kWidth) * kHeight) {
        report.failures.push_back({0, 0, 0, "picture is not 640 x 350"});
        return report;
    }
    RulesReport rules = CheckMapRules(pixels);
    // This assignment replaces the whole list, so it has to precede the checks that append to it.
    // Only failures is moved from; rules.marked is still needed for the lanes.
    report.failures = std::move(rules.failures);
    const AreaMap map = MapAreas(pixels);
    CheckBorders(map, report);
    CheckLanes(pixels, map, rules.marked, report);
    CheckColours(pixels, report.failures);
    return report;
}

}  // namespace veldoria::mapcheck
