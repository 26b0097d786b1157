// The island map check: the committed map passes, and maps broken in the
// ways that would corrupt the owners on the screen are rejected.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/island.h"
#include "tests/map/pictures.h"
#include "tools/mapcheck/map_check.h"

namespace veldoria::test {
namespace {

using mapcheck::CheckIslandMap;
using mapcheck::MapReport;
using Pixels = std::vector<std::uint8_t>;

std::size_t At(int x, int y) {
    return std::size_t(y) * kScreenWidth + x;
}

std::string Failures(const MapReport& report) {
    std::string text;
    for (const auto& f : report.failures) text += mapcheck::Describe(f) + "\n";
    return text;
}

bool Names(const MapReport& report, int city) {
    return std::any_of(report.failures.begin(), report.failures.end(),
                       [&](const mapcheck::Failure& f) { return f.city == city; });
}

// A white pixel between area a and a pixel that passes the check's test,
// one step either way along x or y.
std::size_t WhiteBetween(const Pixels& px, const std::vector<int>& area, int a,
                         const std::function<bool(std::size_t)>& other) {
    for (int y = 1; y < kScreenHeight - 1; ++y)
        for (int x = 1; x < kScreenWidth - 1; ++x) {
            if (px[At(x, y)] != 15) continue;
            if ((area[At(x - 1, y)] == a && other(At(x + 1, y))) ||
                (area[At(x, y - 1)] == a && other(At(x, y + 1))))
                return At(x, y);
        }
    return 0;
}

class CommittedMap : public ::testing::Test {
  protected:
    void SetUp() override {
        map = CommittedPixels("VELDOR2.OVL");
        ASSERT_EQ(map.size(), std::size_t(kScreenWidth) * kScreenHeight);
        areas = mapcheck::MapAreas(map);
    }
    Pixels map;
    mapcheck::AreaMap areas;
};

TEST_F(CommittedMap, MeetsEveryRequirement) {
    const MapReport report = CheckIslandMap(map);
    EXPECT_TRUE(report.failures.empty()) << Failures(report);
    // Only the crossing of the inland sea needs a lane; every other pair of
    // neighbours shares an outline.
    EXPECT_EQ(report.laneLinks, (std::vector<std::array<int, 2>>{{34, 40}}));
}

TEST_F(CommittedMap, BordersFollowTheNeighbourTable) {
    for (int a = 1; a <= kCities; ++a)
        for (int b = a + 1; b <= kCities; ++b) {
            const bool touch = areas.contact[a][b] >= mapcheck::kMinContact;
            if (AreNeighbours(a, b) && !(a == 34 && b == 40)) {
                EXPECT_TRUE(touch) << a << "-" << b;
            }
            if (!AreNeighbours(a, b)) {
                EXPECT_EQ(areas.gap[a][b], mapcheck::kMinGap) << a << "-" << b;
            }
        }
}

struct Breakage {
    const char* name;
    int city;  // the city the failure must name, 0 for any failure
    std::function<void(Pixels&, const mapcheck::AreaMap&)> apply;
};

TEST_F(CommittedMap, BrokenMapsAreRejected) {
    const Breakage cases[] = {
        {"white owner point", 12,
         [](Pixels& px, const mapcheck::AreaMap&) { px[At(CityX[12] - 1, CityY[12] - 1)] = 15; }},
        {"white army label corner", 30,
         [](Pixels& px, const mapcheck::AreaMap&) { px[At(CityX[30], CityY[30] + 10)] = 15; }},
        {"outline crossing a label box", 20,
         [](Pixels& px, const mapcheck::AreaMap&) {
             for (int y = CityY[20] - 6; y <= CityY[20] + 24; ++y) px[At(CityX[20] + 16, y)] = 15;
         }},
        {"gap in the outline between two neighbours", 2,
         [](Pixels& px, const mapcheck::AreaMap& m) {
             const std::size_t p =
                 WhiteBetween(px, m.area, 1, [&](std::size_t q) { return m.area[q] == 2; });
             ASSERT_NE(p, 0u);
             px[p] = 13;
         }},
        {"gap in a coast", 11,
         [](Pixels& px, const mapcheck::AreaMap& m) {
             const std::size_t p = WhiteBetween(
                 px, m.area, 11, [&](std::size_t q) { return m.area[q] == 0 && px[q] != 15; });
             ASSERT_NE(p, 0u);
             px[p] = 12;
         }},
        {"turn marker left open", 0,
         [](Pixels& px, const mapcheck::AreaMap&) {
             for (int x = 300; x <= 458; ++x)
                 if (px[At(x, 6)] == 11) px[At(x, 6)] = 0;
         }},
        {"faction colour in the sea", 0,
         [](Pixels& px, const mapcheck::AreaMap& m) {
             for (int x = 10; x < 600; ++x)
                 if (m.area[At(x, 346)] == 0 && px[At(x, 346)] == 9) {
                     px[At(x, 346)] = 4;
                     return;
                 }
         }},
        {"sea lane rubbed out", 34,
         [](Pixels& px, const mapcheck::AreaMap& m) {
             for (std::size_t i = 0; i < px.size(); ++i)
                 if (px[i] == mapcheck::kLaneColour && m.area[i] == 0 && i / kScreenWidth > 120)
                     px[i] = 9;
         }},
        {"faction panel not white", 0,
         [](Pixels& px, const mapcheck::AreaMap&) { px[At(600, 76)] = 7; }},
    };
    for (const Breakage& c : cases) {
        Pixels broken = map;
        c.apply(broken, areas);
        ASSERT_NE(broken, map) << c.name;
        const MapReport report = CheckIslandMap(broken);
        EXPECT_FALSE(report.failures.empty()) << c.name;
        if (c.city != 0) {
            EXPECT_TRUE(Names(report, c.city)) << c.name << "\n" << Failures(report);
        }
    }
}

TEST(MapCheck, RejectsAPictureOfTheWrongSize) {
    const Pixels small(100, 9);
    EXPECT_FALSE(CheckIslandMap(small).failures.empty());
}

}  // namespace
}  // namespace veldoria::test
