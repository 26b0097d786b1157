// What the hosts' pointers learn of the cities from the game: the island map
// as the start-up read and checked it, the neighbours, and the title's line.
#include <gtest/gtest.h>

#include <set>

#include "game/map.h"
#include "platform/file_names.h"
#include "session/guide.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

// The guide once the start-up has read the island map of the game's
// directory, as it keeps it in the game.
CityGuide GuideAfterStartUp(test::TestGame& t) {
    t.game.islandMap = test::Slurp(t.dir.path() / kMapPicture);
    return GuideTo(t.game);
}

TEST(Guide, NamesTheCityUnderThePointer) {
    test::TestGame t;
    const CityGuide guide = GuideAfterStartUp(t);
    ASSERT_EQ(guide.map.cities(), kCities);
    EXPECT_EQ(guide.map.CityAt(CityX[17] + 2, CityY[17] + 2), 17);
    EXPECT_EQ(guide.neighbours[22], (std::vector<int>{21, 23, 24, 32}));
    EXPECT_EQ(guide.describe(17), "") << "nothing to tell on the title";
    t.ShowMap();
    EXPECT_EQ(guide.describe(17), "") << "nothing to tell before the deal";

    // Dealt, before the first turn ("PRESS ANY KEY TO DECIDE WHO PLAYS FIRST").
    t.SetCity(17, 2, 23);
    t.game.state.ProductionCentreCount = 1;
    t.game.state.ProductionCentres[1] = 17;
    EXPECT_EQ(guide.describe(17),
              "city 17: Titans, 23 armies, brown region (+6 held whole), production centre");
    t.SetCity(1, 1, 5);
    t.game.state.TurnCounter = 1;
    EXPECT_EQ(guide.describe(1), "city 1: Olympians, 5 armies, pink region (+2 held whole)");
    t.SetCity(1, 1, 1);
    EXPECT_EQ(guide.describe(1), "city 1: Olympians, 1 army, pink region (+2 held whole)");
}

// The colour a region is named by is the colour the map gives it: its box
// in the REGION BONUS legend and its cities' land before the deal.
TEST(Guide, RegionsAreNamedByTheColoursTheMapShows) {
    const auto map = test::Slurp(fs::path(VELDORIA_SOURCE_DIR) / "assets/VELDOR2.OVL");
    if (map.empty()) GTEST_SKIP() << "no island map in assets/";
    test::TestGame t;
    t.game.display.GRAPHICSMODE();
    t.game.display.ShowPicture(map, 0, 0);
    for (int r = 1; r <= kRegions; ++r) {
        EXPECT_EQ(t.game.display.PIXEL(476 + (r - 1) * 19 + 1, 95), RegionColour[r])
            << "legend box of region " << r;
        for (int c = Regions[r].first; c <= Regions[r].last; ++c)
            EXPECT_EQ(OwnerColour(t.game, c), RegionColour[r]) << "land of city " << c;
    }
}

// The hosts draw these dashes round the neighbours of the city pointed at.
TEST(Guide, OutlinesEveryNeighbourAndNothingElse) {
    test::TestGame t;
    const CityGuide guide = GuideAfterStartUp(t);
    const std::vector<OutlinePixel> outline = NeighbourOutlines(guide, 22);
    std::size_t expected = 0;
    for (int n : guide.neighbours[22]) expected += guide.map.Outline(n).size();
    ASSERT_EQ(outline.size(), expected);
    ASSERT_GT(expected, 0u);
    std::set<int> outlined;
    int yellow = 0;
    for (const OutlinePixel& p : outline) {
        outlined.insert(guide.map.CityAt(p.x, p.y));
        yellow += p.yellow ? 1 : 0;
    }
    EXPECT_EQ(outlined, (std::set<int>{21, 23, 24, 32}));
    EXPECT_GT(yellow, 0);
    EXPECT_LT(yellow, static_cast<int>(outline.size())) << "dashes: yellow and black";
    for (int nobody : {0, -1, kCities + 1}) EXPECT_TRUE(NeighbourOutlines(guide, nobody).empty());
}

TEST(Guide, TheMapIsTheOneTheStartUpCheckedNotTheFileOnDisk) {
    test::TestGame t;
    // Before the start-up read it (or when it refused it) there is no map.
    EXPECT_EQ(GuideTo(t.game).map.CityAt(CityX[17] + 2, CityY[17] + 2), 0);
    EXPECT_EQ(GuideTo(t.game).neighbours[1], (std::vector<int>{2, 3}));
    // A file damaged after the start-up changes nothing.
    t.game.islandMap = test::Slurp(t.dir.path() / kMapPicture);
    test::Put(t.dir.path() / kMapPicture, "not a picture");
    EXPECT_EQ(GuideTo(t.game).map.CityAt(CityX[17] + 2, CityY[17] + 2), 17);
}

TEST(Guide, APointerMakesItOnceTheStartUpHasTheMap) {
    test::TestGame t;
    int made = 0;
    LazyGuide lazy([&] {
        ++made;
        return GuideTo(t.game);
    });
    EXPECT_EQ(made, 0) << "made at the first use, not before";
    EXPECT_EQ(lazy.get().map.cities(), 0);
    t.game.islandMap = test::Slurp(t.dir.path() / kMapPicture);
    EXPECT_EQ(lazy.get().map.cities(), kCities);
    EXPECT_EQ(lazy.get().map.cities(), kCities);
    EXPECT_EQ(made, 2) << "kept once it has the cities";
}

}  // namespace
}  // namespace veldoria
