// Which city lies under a point: worked out from the island map as loaded,
// for the map that comes with the game and for a map of the player's own.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "frontend/city_map.h"
#include "game/map.h"
#include "platform/files.h"
#include "platform/pcx.h"
#include "session/guide.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

std::unique_ptr<Screen> LoadedMap(bool fixtureOnly) {
    test::TempDir dir;
    test::WritePictures(dir.path(), fixtureOnly);
    const files::ReadResult read = files::ReadWhole(dir.path() / "VELDOR2.OVL", kPcxFileLimit);
    auto map = std::make_unique<Screen>();
    EXPECT_EQ(read.status, files::ReadStatus::Ok);
    if (read.status != files::ReadStatus::Ok) return map;
    const auto* data = reinterpret_cast<const std::uint8_t*>(read.content.data());
    EXPECT_EQ(DrawPcx({data, read.content.size()}, *map, 0, 0), 0);
    return map;
}

bool InLabel(const CityPlace& p, int x, int y) {
    return x >= p.labelX1 && x <= p.labelX2 && y >= p.labelY1 && y <= p.labelY2;
}

int LabelAt(const std::vector<CityPlace>& places, int x, int y) {
    for (std::size_t c = 0; c < places.size(); ++c) {
        if (InLabel(places[c], x, y)) return static_cast<int>(c) + 1;
    }
    return 0;
}

// Every owner point, every pixel of every label box, every white line and
// every pixel of the sea's colour, on both maps.
TEST(CityMap, EveryOwnerPointLabelBoxWhiteLineAndSeaPixel) {
    for (bool fixture : {false, true}) {
        SCOPED_TRACE(fixture ? "the fixture map" : "the game's map");
        const auto map = LoadedMap(fixture);
        const std::vector<CityPlace> places = CityPlaces();
        const CityMap cities(map->pixels, places);
        ASSERT_EQ(cities.cities(), kCities);
        // The sea's colour: that off the north-west coast.
        const int sea = map->pixels[10 * kScreenWidth + 10];
        ASSERT_NE(sea, 15);
        int seaPixels = 0, whitePixels = 0;
        for (int c = 1; c <= kCities; ++c) {
            const CityPlace& p = places[static_cast<std::size_t>(c) - 1];
            EXPECT_EQ(cities.CityAt(p.ownerX, p.ownerY), c) << "owner point of " << c;
            for (int y = p.labelY1; y <= p.labelY2; ++y) {
                for (int x = p.labelX1; x <= p.labelX2; ++x) {
                    ASSERT_EQ(cities.CityAt(x, y), c)
                        << "label of " << c << " at " << x << "," << y;
                }
            }
            EXPECT_FALSE(cities.Outline(c).empty()) << c;
        }
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (LabelAt(places, x, y) != 0) continue;
                const int colour = map->pixels[static_cast<std::size_t>(y) * kScreenWidth + x];
                if (colour == 15) {
                    ++whitePixels;
                    ASSERT_EQ(cities.CityAt(x, y), 0) << "white line at " << x << "," << y;
                } else if (colour == sea) {
                    ++seaPixels;
                    ASSERT_EQ(cities.CityAt(x, y), 0) << "sea at " << x << "," << y;
                }
            }
        }
        // The sea is no city's: its corner and a wide share of the picture.
        EXPECT_EQ(cities.CityAt(10, 10), 0);
        EXPECT_GT(seaPixels, kScreenWidth * kScreenHeight / 10);
        EXPECT_GT(whitePixels, 1000);
        EXPECT_EQ(cities.CityAt(-1, 0), 0);
        EXPECT_EQ(cities.CityAt(0, kScreenHeight), 0);
    }
}

// Two owner points in one unsealed area: the area is neither city's, and
// only the labels still say whose they are.
TEST(CityMap, AnAreaTwoCitiesShareIsNeitherCitys) {
    std::vector<std::uint8_t> px(kScreenWidth * kScreenHeight, 1);
    for (int x = 0; x < kScreenWidth; ++x) px[100 * kScreenWidth + x] = 15;  // a line across
    const std::vector<CityPlace> places = {
        {10, 10, 20, 20, 30, 30}, {200, 10, 210, 20, 220, 30}, {10, 200, 20, 210, 30, 220}};
    const CityMap cities(px, places);
    EXPECT_EQ(cities.CityAt(100, 50), 0);  // shared by 1 and 2
    EXPECT_EQ(cities.CityAt(25, 25), 1);   // 1's label
    EXPECT_EQ(cities.CityAt(215, 25), 2);
    EXPECT_EQ(cities.CityAt(100, 100), 0);  // the line
    EXPECT_EQ(cities.CityAt(300, 300), 3);  // below the line: 3's alone
    EXPECT_TRUE(cities.Outline(1).empty());
    EXPECT_FALSE(cities.Outline(3).empty());
    EXPECT_TRUE(cities.Outline(0).empty());
    EXPECT_TRUE(cities.Outline(4).empty());
}

TEST(CityMap, TheOutlineIsTwoPixelsWide) {
    // One city below a white line across the screen: its outline runs along
    // the line and the screen's edges, two pixels deep.
    std::vector<std::uint8_t> px(kScreenWidth * kScreenHeight, 1);
    for (int x = 0; x < kScreenWidth; ++x) px[100 * kScreenWidth + x] = 15;
    const std::vector<CityPlace> places = {{300, 200, 0, 0, -1, -1}};
    const CityMap cities(px, places);
    const auto& outline = cities.Outline(1);
    const std::set<std::pair<int, int>> in(outline.begin(), outline.end());
    struct Case {
        int x, y;
        bool outline;
    };
    for (auto [x, y, expected] : {Case{300, 101, true},  // next to the line
                                  {300, 102, true},      // two steps inside
                                  {300, 103, false},     // three steps inside
                                  {300, 349, true},      // the bottom edge
                                  {300, 348, true},
                                  {300, 347, false},
                                  {1, 200, true},  // the left edge
                                  {2, 200, false},
                                  {637, 200, false},  // the right edge
                                  {638, 200, true},
                                  {300, 99, false}})  // above the line: no city's
        EXPECT_EQ(in.count({x, y}) == 1, expected) << x << "," << y;
}

}  // namespace
}  // namespace veldoria
