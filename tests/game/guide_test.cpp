// What the hosts' pointers learn of the cities from the game: the map as
// loaded in the game's directory, the neighbours, and the title's line.
#include <gtest/gtest.h>

#include "game/map.h"
#include "programs/guide/guide.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

TEST(Guide, NamesTheCityUnderThePointer) {
    test::TestGame t;
    const CityGuide guide = GuideTo(t.game, t.dir.path());
    ASSERT_EQ(guide.map.cities(), kCities);
    EXPECT_EQ(guide.map.CityAt(CityX[17] + 2, CityY[17] + 2), 17);
    EXPECT_EQ(guide.neighbours[22], (std::vector<int>{21, 23, 24, 32}));
    EXPECT_EQ(guide.describe(17), "") << "nothing to tell before the deal";

    t.SetCity(17, 2, 23);
    t.game.state.TurnCounter = 1;
    t.game.state.ProductionCentreCount = 1;
    t.game.state.ProductionCentres[1] = 17;
    EXPECT_EQ(guide.describe(17),
              "city 17: Titans, 23 armies, region 4 (+6 held whole), production centre");
    t.SetCity(1, 1, 5);
    EXPECT_EQ(guide.describe(1), "city 1: Olympians, 5 armies, region 1 (+2 held whole)");
}

TEST(Guide, AMapThatCannotBeReadLeavesNoCityToPointAt) {
    test::TestGame t;
    test::Put(t.dir.path() / "VELDOR2.OVL", "not a picture");
    const CityGuide guide = GuideTo(t.game, t.dir.path());
    EXPECT_EQ(guide.map.CityAt(CityX[17] + 2, CityY[17] + 2), 0);
    EXPECT_EQ(guide.neighbours[1], (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace veldoria
