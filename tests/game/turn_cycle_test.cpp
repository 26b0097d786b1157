// The turn cycle and the reinforcement rule, on crafted maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/map.h"
#include "game/phases.h"
#include "game/turn_cycle.h"
#include "tests/game/scenario.h"

namespace veldoria::test {
namespace {

// Sets owners, armies and counters on a new game for each case, calls CountReinforcements or
// NextTurn once, and checks the state, the returned Phase and the message area. The cases show the
// order inside NextTurn: a pending ResumeCode is carried out first and ends the call, otherwise
// the faction advances, the counter moves and the reinforcements are counted. That count also sets
// HumanHoldsCity, which together with WatchMode decides whether the player is asked what to do.
// Range and Join only build the city lists.
std::vector<int> Range(int first, int last) {
    std::vector<int> cities;
    for (int c = first; c <= last; ++c) cities.push_back(c);
    return cities;
}

// The first list is taken by value, so the caller's own is not changed.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(CountReinforcements, ThirdOfTheCitiesPlusWholeRegions) {
    struct Case {
        const char* what;
        int faction, colour;
        std::vector<int> cities;  // the faction's; every other city is the rest colour
        int rest;
        int expected, humanHolds;
    };
    // A third of the cities is rounded to the nearest whole: 7 / 3 gives 2, 8 / 3 gives 3, 41 / 3
    // gives 14. Three cities count 2, not 1, so there is a floor. The second and third terms are
    // the bonuses for whole regions. 1000 and 400 are no counts but marks for holding everything
    // and holding nothing, which TurnStart acts on.
    const Case cases[] = {
        {"6 cities, no region whole", 1, 1, {1, 2, 4, 5, 8, 9}, 8, 2, 1},
        {"7 cities", 1, 1, {1, 2, 4, 5, 8, 9, 12}, 8, 2, 1},
        {"8 cities", 1, 1, {1, 2, 4, 5, 8, 9, 12, 13}, 8, 3, 1},
        {"region 4 alone", 2, 8, Range(12, 19), 4, 3 + 6, 0},
        {"region 1 alone", 4, 2, Range(1, 3), 8, 2 + 2, 0},
        {"12 with regions 2 and 3", 1, 1, Join(Range(4, 11), {12, 13, 20, 21}), 4, 4 + 4 + 3, 1},
        {"41 red, the Olympians hold two", 3, 4, Range(3, 43), 1, 14 + 30, 1},
        {"the whole island", 2, 8, Range(1, 43), 8, 1000, 0},
        {"no city", 1, 1, {}, 2, 400, 0},
    };
    for (const Case& k : cases) {
        TestGame t;
        t.SetAll(k.rest, 1);
        for (int c : k.cities) t.SetCity(c, k.colour, 1);
        // Neither 0 nor 1, so both results must really be written.
        t.game.state.HumanHoldsCity = 7;
        CountReinforcements(t.game, k.faction);
        EXPECT_EQ(t.game.state.Reinforcements, k.expected) << k.what;
        EXPECT_EQ(t.game.state.HumanHoldsCity, k.humanHolds) << k.what;
    }
}

TEST(NextTurn, AdvancesTheFactionAndCountsTurns) {
    struct Case {
        int faction, counter, nextFaction, nextCounter;
    };
    // Faction 4 is followed by 1. A counter of 0 marks the first turn, where the faction stays and
    // only the counter moves. The counter climbs to 40 and then drops back to 30, so it never runs
    // on without end.
    for (auto [faction, counter, nextFaction, nextCounter] : {Case{1, 5, 2, 6},
                                                              {3, 5, 4, 6},
                                                              {4, 7, 1, 8},
                                                              {3, 0, 3, 1},
                                                              {2, 39, 3, 40},
                                                              {2, 40, 3, 30}}) {
        TestGame t;
        // The faction due holds 12 cities, no region whole; the Olympians hold some.
        t.SetAll(FactionColour[nextFaction % 4 + 1], 1);
        // Without a city for the Olympians NextTurn would return EliminatedDialog. When they are
        // due themselves, the 12 cities below serve.
        if (nextFaction != 1) t.SetCity(30, 1, 1);
        for (int c : {1, 2, 4, 5, 8, 9, 12, 13, 20, 21, 27, 28})
            t.SetCity(c, FactionColour[nextFaction], 1);
        t.game.state.CurrentFaction = static_cast<std::int16_t>(faction);
        t.game.state.TurnCounter = static_cast<std::int16_t>(counter);
        ClearMessageArea(t.game);
        MessageLine(t.game, "OLD MESSAGE", 6);
        EXPECT_EQ(NextTurn(t.game), Phase::TurnStart);
        EXPECT_EQ(t.game.state.CurrentFaction, nextFaction) << faction << " at " << counter;
        EXPECT_EQ(t.game.state.TurnCounter, nextCounter) << faction << " at " << counter;
        // 12 / 3 = 4, with no region bonus.
        EXPECT_EQ(t.game.state.Reinforcements, 4);  // the 12 cities of the faction due
        EXPECT_EQ(ReadTextRow(t.game.display.screen(), 6), "");
    }
}

TEST(NextTurn, CarriesOutTheWatchersOrders) {
    struct Case {
        int code;
        Phase next;
    };
    for (auto [code, next] : {Case{11, Phase::RecordResult},
                              {12, Phase::TurnStart},
                              {13, Phase::NewGame},
                              {14, Phase::QuitHandOver}}) {
        TestGame t;
        t.SetAll(8, 1);
        GameState& state = t.game.state;
        state.CurrentFaction = 2;
        state.TurnCounter = 9;
        // A fresh count would give 1000 here, as colour 8 holds the whole island, so an unchanged
        // 17 proves that none was made.
        state.Reinforcements = 17;
        state.ResumeCode = static_cast<std::int16_t>(code);
        ClearMessageArea(t.game);
        MessageLine(t.game, "OLD MESSAGE", 6);
        // The Olympians hold nothing on this map, yet no order leads to EliminatedDialog: orders
        // come before that check.
        EXPECT_EQ(NextTurn(t.game), next) << code;
        EXPECT_EQ(state.ResumeCode, 0);
        // No advance, no count, nothing cleared.
        EXPECT_EQ(state.CurrentFaction, 2);
        EXPECT_EQ(state.TurnCounter, 9);
        EXPECT_EQ(state.Reinforcements, 17);
        EXPECT_EQ(ReadTextRow(t.game.display.screen(), 6), "OLD MESSAGE");
    }
}

TEST(NextTurn, PlayerWithoutCitiesIsAskedUnlessWatchingOrTheIslandIsWon) {
    struct Case {
        const char* what;
        int watch;
        bool oneFactionHoldsAll;
        Phase next;
    };
    const Case cases[] = {
        {"eliminated", 0, false, Phase::EliminatedDialog},
        {"watching", 1, false, Phase::TurnStart},
        {"the faction due holds all 43", 0, true, Phase::TurnStart},
    };
    for (const Case& k : cases) {
        TestGame t;
        t.SetAll(8, 1);
        // One red city is enough to keep the grey faction from holding the whole island.
        if (!k.oneFactionHoldsAll) t.SetCity(30, 4, 1);
        t.game.state.CurrentFaction = 1;  // the Calydonians are due
        // Any count but 0 will do, so that the turn passes from faction 1 to 2.
        t.game.state.TurnCounter = 3;
        t.game.state.WatchMode = static_cast<std::int16_t>(k.watch);
        EXPECT_EQ(NextTurn(t.game), k.next) << k.what;
        EXPECT_EQ(t.game.state.HumanHoldsCity, 0);
    }
}

TEST(NextTurn, WatcherKeysAreReadOncePerTurnBoundary) {
    {
        TestGame t;  // "#" opens the quit options; "4" orders a new game
        t.SetAll(8, 1);
        t.game.state.WatchMode = 1;
        // Both keys are used up in one call: the order given by "4" is carried out at the same
        // turn boundary, and its code is back at 0 afterwards.
        t.Keys({"#", "4"});
        EXPECT_EQ(NextTurn(t.game), Phase::NewGame);
        EXPECT_EQ(t.game.state.ResumeCode, 0);
    }
    {
        TestGame t;  // any other key is thrown away, one per boundary
        t.SetAll(8, 1);
        t.game.state.WatchMode = 1;
        t.Keys({"x", "y"});
        EXPECT_EQ(NextTurn(t.game), Phase::TurnStart);
        // "x" went at the boundary, while "y" is still waiting.
        EXPECT_EQ(t.game.input.POLLKEY(), "y");
    }
}

}  // namespace
}  // namespace veldoria::test
