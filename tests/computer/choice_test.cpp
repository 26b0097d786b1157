// Which city a computer faction chooses for the rest of its reinforcements.
#include <gtest/gtest.h>

#include <vector>

#include "computer/computer.h"
#include "computer/tables.h"
#include "tests/computer/support.h"

namespace veldoria::test {
namespace {

constexpr int kOwn = 8;      // the Calydonians place
constexpr int kForeign = 4;  // everyone else is the Argonauts

// The map all foreign with one army each, except the cities listed as own.
void Own(TestGame& t, const std::vector<int>& own, int armies = 1) {
    t.SetAll(kForeign, 1);
    for (int c : own) t.SetCity(c, kOwn, armies);
}

TEST(ChooseNearlyHeldTarget, HighestCityWithAForeignEntryInItsReducedRow) {
    struct Case {
        const char* what;
        int region;
        std::vector<int> own;
        int expected;
    };
    const std::vector<Case> cases = {
        {"region 1 lacking 3", 1, {1, 2}, 2},
        {"region 1 lacking 1", 1, {2, 3}, 3},
        {"region 2 lacking 7: 7's own row lists only own cities", 2, {4, 5, 6}, 6},
        {"region 6 lacking 30 with 31 foreign: the foreign 30 itself", 6, {27, 28, 29}, 30},
        {"region 2 lacking 4 with 3 foreign: 4's row lacks 3", 2, {5, 6, 7}, 6},
        {"region 5 lacking 26", 5, {20, 21, 22, 23, 24, 25}, 25},
    };
    for (const Case& c : cases) {
        TestGame t;
        Own(t, c.own);
        EXPECT_EQ(ChooseNearlyHeldTarget(t.game, kOwn, c.region), c.expected) << c.what;
    }
}

TEST(ChooseNearlyHeldTarget, IgnoresLinksLeftOutOfTheReducedTable) {
    // Region 1 held whole, 43 and 4 foreign: 2 and 3 touch them only by the
    // links the reduced table leaves out.
    TestGame t;
    Own(t, {1, 2, 3});
    EXPECT_EQ(ChooseNearlyHeldTarget(t.game, kOwn, 1), 0);
}

TEST(ChooseBestRegionFront, BestRatioThenStrongestOwnFrontCity) {
    struct Case {
        const char* what;
        std::vector<int> own;
        std::vector<std::pair<int, int>> armies;
        RegionFront expected;
    };
    const std::vector<Case> cases = {
        // Region 1 at 2:1 loses to region 4 at 6:2; 13 is strongest but
        // surrounded by its own, so the front city 14 is chosen.
        {"ratio 3 beats ratio 2",
         {1, 2, 12, 13, 14, 15, 16, 17},
         {{13, 20}, {14, 9}, {17, 5}, {1, 30}},
         {true, 14}},
        {"equal ratios: the first region", {1, 2, 31, 32, 33, 34}, {{32, 40}}, {true, 1}},
        {"equal armies: the lower city", {1, 2}, {{1, 6}, {2, 6}}, {true, 1}},
        {"no own front city with an army", {1, 2}, {{1, 0}, {2, 0}}, {true, 0}},
        {"regions only whole or none", {1, 2, 3, 27, 28, 29, 30}, {}, {false, 0}},
    };
    for (const Case& c : cases) {
        TestGame t;
        Own(t, c.own);
        for (auto [city, armies] : c.armies) t.SetCity(city, kOwn, armies);
        const RegionFront front = ChooseBestRegionFront(t.game, kOwn);
        EXPECT_EQ(front.found, c.expected.found) << c.what;
        EXPECT_EQ(front.city, c.expected.city) << c.what;
    }
}

TEST(ChooseRandomBorderCity, RegionOneAloneGivesAFrontBorderCityAtOnce) {
    // 2 touches the foreign 43 and 3 the foreign 4: the first pick stands.
    for (std::uint32_t state : {0u, 77u, 200u}) {
        TestGame t;
        Own(t, {1, 2, 3});
        t.game.input.random().state = state;
        Draws draws(state, t.game.input.Ticks());
        draws.Reseed();
        draws.Draw(3);
        draws.Reseed();
        const int expected = RegionBorderCities[1].cities[draws.Draw(2) - 1];
        PlacementContext placement;
        placement.colour = kOwn;
        EXPECT_EQ(ChooseRandomBorderCity(t.game, placement), expected);
        EXPECT_EQ(placement.BorderRetries, 0);
        EXPECT_EQ(t.game.input.random().state, draws.state()) << "two draws, two reseeds";
    }
}

TEST(ChooseRandomBorderCity, TwentiethPickIsTakenWhenNoneTouchesAForeignCity) {
    // Only 17 is foreign, and no border city touches it.
    TestGame t;
    t.SetAll(kOwn, 1);
    t.SetCity(17, kForeign, 1);
    const std::uint32_t state = 5;
    t.game.input.random().state = state;
    Draws draws(state, t.game.input.Ticks());
    int expected = 0;
    for (int pick = 0; pick < 20; ++pick) {
        draws.Reseed();
        std::vector<int> own;
        for (int c = 1; c <= kCities; ++c)
            if (c != 17) own.push_back(c);
        const int m = own[draws.Draw(42) - 1];
        draws.Reseed();
        const BorderList& border = RegionBorderCities[RegionOf(m)];
        expected = border.cities[draws.Draw(border.count) - 1];
    }
    PlacementContext placement;
    placement.colour = kOwn;
    EXPECT_EQ(ChooseRandomBorderCity(t.game, placement), expected);
    EXPECT_EQ(placement.BorderRetries, 0) << "the allowance starts afresh";
    EXPECT_EQ(t.game.input.random().state, draws.state()) << "exactly 20 picks";
}

}  // namespace
}  // namespace veldoria::test
