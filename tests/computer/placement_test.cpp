// The computer's placement: region dividends, the three rules and where the
// rest of the reinforcements end up.
#include <gtest/gtest.h>

#include <vector>

#include "computer/computer.h"
#include "game/map.h"
#include "tests/computer/support.h"

namespace veldoria::test {
namespace {

constexpr int kFaction = 2;  // the Calydonians
constexpr int kOwn = 8;
constexpr int kForeign = 4;

void Own(TestGame& t, const std::vector<int>& own, int armies = 1) {
    t.SetAll(kForeign, 1);
    for (int c : own) t.SetCity(c, kOwn, armies);
    t.game.state.FastMode = 1;
}

// The first two draws of a placement: s after a reseed, then f.
void UseOpening(TestGame& t, bool sIsThree, int f) {
    UseDraws(t.game, [&](Draws& d) {
        d.Reseed();
        const bool three = d.Draw(7) == 3;
        return three == sIsThree && d.Draw(2) == f;
    });
}

// The border city of region 1 the random rule picks right after the opening
// draws, when the faction holds exactly cities 1, 2 and 3.
int RegionOnePick(std::uint32_t state, std::uint32_t ticks) {
    Draws d(state, ticks);
    d.Reseed();
    d.Draw(7);
    d.Draw(2);
    d.Reseed();
    d.Draw(3);
    d.Reseed();
    return d.Draw(2) == 1 ? 2 : 3;
}

TEST(PlaceComputerArmies, RegionHeldWholePaysItsBorderCitiesUnlessSIsThree) {
    for (bool sIsThree : {false, true}) {
        TestGame t;
        Own(t, {1, 2, 3});
        t.game.state.Reinforcements = 4;
        UseOpening(t, sIsThree, 2);
        const int k = RegionOnePick(t.game.input.random().state, t.game.input.Ticks());
        PlaceComputerArmies(t.game, kFaction);

        const int dividend = sIsThree ? 0 : 1;
        const int rest = sIsThree ? 4 : 2;
        EXPECT_EQ(t.game.state.Reinforcements, rest) << sIsThree;
        EXPECT_EQ(t.game.state.Armies[1], 1) << "city 1 is no border city";
        EXPECT_EQ(t.game.state.Armies[k], 1 + dividend + rest) << sIsThree;
        EXPECT_EQ(t.game.state.Armies[k == 2 ? 3 : 2], 1 + dividend) << sIsThree;
        for (int c : {1, 2, 3}) EXPECT_TRUE(ArmyLabelMatches(t.game, c)) << c;
    }
}

TEST(PlaceComputerArmies, ArmiesNeverPass9999) {
    TestGame t;
    Own(t, {1});
    t.SetCity(2, kOwn, 9999);
    t.SetCity(3, kOwn, 9990);
    t.game.state.Reinforcements = 17;
    UseOpening(t, false, 2);
    PlaceComputerArmies(t.game, kFaction);
    // 2 stays at 9999 after its dividend, 3 reaches 9991; either way the
    // other 15 take the chosen one to the cap.
    EXPECT_EQ(t.game.state.Armies[2], 9999);
    EXPECT_EQ(t.game.state.Armies[3], 9999);
    EXPECT_TRUE(ArmyLabelMatches(t.game, 2));
    EXPECT_TRUE(ArmyLabelMatches(t.game, 3));
}

TEST(PlaceComputerArmies, EveryRegionHeldWholePaysItsDividend) {
    TestGame t;
    Own(t, {4, 5, 6, 7, 37, 38, 39, 40, 41, 42, 43});
    t.game.state.Reinforcements = 20;
    UseOpening(t, false, 2);
    PlaceComputerArmies(t.game, kFaction);
    EXPECT_EQ(t.game.state.Reinforcements, 14);
    int borderArmies = 0;
    for (int c : {4, 5, 7, 40, 37, 43}) borderArmies += t.game.state.Armies[c];
    EXPECT_EQ(borderArmies, 6 * 2 + 14) << "the rest goes to one border city";
    for (int c : {6, 38, 39, 41, 42}) EXPECT_EQ(t.game.state.Armies[c], 1) << c;
}

TEST(PlaceComputerArmies, DrawFDecidesBetweenNearlyHeldAndBestFront) {
    // Regions 1 and 2 both lack one city.  f = 1 finishes region 1 (the
    // lower one) through city 2; f = 2 takes region 2 (ratio 3 beats 2),
    // whose front cities 4, 5 and 6 all hold 1 army: city 4.
    struct Case {
        int f, city;
    };
    for (auto [f, city] : {Case{1, 2}, Case{2, 4}}) {
        TestGame t;
        Own(t, {1, 2, 4, 5, 6});
        t.game.state.Reinforcements = 5;
        UseOpening(t, false, f);
        PlaceComputerArmies(t.game, kFaction);
        for (int c = 1; c <= kCities; ++c)
            EXPECT_EQ(t.game.state.Armies[c], c == city ? 6 : 1) << "f " << f << " city " << c;
        EXPECT_TRUE(ArmyLabelMatches(t.game, city));
    }
}

TEST(PlaceComputerArmies, ChosenForeignCityGetsNothing) {
    // Region 6 lacks 30 and 31 is foreign, so the nearly-held rule picks
    // the foreign 30: the armies are not placed at all.
    TestGame t;
    Own(t, {27, 28, 29});
    t.game.state.Reinforcements = 5;
    UseOpening(t, false, 1);
    const auto before = t.game.display.screen().pixels;
    const auto armies = t.game.state.Armies;
    PlaceComputerArmies(t.game, kFaction);
    EXPECT_EQ(t.game.state.Armies, armies);
    EXPECT_TRUE(t.game.display.screen().pixels == before) << "no label changes";
}

TEST(PlaceComputerArmies, SIsThreeSkipsTheSurveySoNoRegionCountsAsNearlyHeld) {
    // As above, but s = 3: the best front of region 6 gets the armies, its
    // strongest front city 29 (28 touches only its own cities).
    TestGame t;
    Own(t, {27, 28, 29});
    t.SetCity(27, kOwn, 3);
    t.SetCity(28, kOwn, 9);
    t.SetCity(29, kOwn, 5);
    t.game.state.Reinforcements = 5;
    UseOpening(t, true, 1);
    PlaceComputerArmies(t.game, kFaction);
    EXPECT_EQ(t.game.state.Armies[29], 10);
    EXPECT_EQ(t.game.state.Armies[27], 3);
    EXPECT_EQ(t.game.state.Armies[28], 9);
}

TEST(PlaceComputerArmies, OnlyTheBestFrontPathWaitsASecond) {
    struct Case {
        int f, fastMode;
        std::uint64_t ticks;
    };
    for (auto [f, fastMode, ticks] : {Case{2, 0, 18}, Case{2, 1, 0}, Case{1, 0, 0}}) {
        TestGame t;
        Own(t, {1, 2, 4, 5, 6});
        t.game.state.Reinforcements = 5;
        UseOpening(t, false, f);
        t.game.state.FastMode = static_cast<std::int16_t>(fastMode);
        PlaceComputerArmies(t.game, kFaction);
        EXPECT_EQ(t.host.ticksPassed, ticks) << "f " << f << " fast " << fastMode;
    }
}

TEST(ReinforceCity, AddsUpToTheCapOnlyOnTheFactionsOwnCity) {
    TestGame t;
    Own(t, {9});
    t.SetCity(9, kOwn, 9990);
    t.game.state.Reinforcements = 15;
    PlacementContext placement;
    placement.colour = kOwn;
    const auto before = t.game.display.screen().pixels;
    ReinforceCity(t.game, placement, 0);
    ReinforceCity(t.game, placement, 10);
    EXPECT_TRUE(t.game.display.screen().pixels == before);
    EXPECT_EQ(t.game.state.Armies[10], 1);
    ReinforceCity(t.game, placement, 9);
    EXPECT_EQ(t.game.state.Armies[9], 9999);
    EXPECT_TRUE(ArmyLabelMatches(t.game, 9));
}

}  // namespace
}  // namespace veldoria::test
