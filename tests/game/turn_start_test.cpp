// The start of every faction's turn: skipped factions, the panel marker, the
// watcher's hint and the roll for an island event.
#include <gtest/gtest.h>

#include <string>

#include "game/map.h"
#include "game/phases.h"
#include "tests/game/scenario.h"

namespace veldoria::test {
namespace {

// A map where every faction holds cities and the Olympians hold city 7.
void MixedMap(TestGame& t) {
    // The owners repeat every four cities: 4, 8 and 12 go to faction 1, and 1, 5 and 9 to faction
    // 2. Each faction gets at least ten of the 43, so none is skipped and none has won.
    for (int c = 1; c <= kCities; ++c) t.SetCity(c, FactionColour[c % 4 + 1], 5);
}

// A start tick at which the event roll's reseed and draw give n.
std::uint32_t TickWhereRollIs(TestGame& t, int n) {
    // Each tick is tried on a copy, so the game's own generator does not move. n must be within 1
    // to 30, the range of the draw, or the search would not end.
    for (std::uint32_t tick = t.host.Ticks();; ++tick) {
        Random copy = t.game.input.random();
        copy.Mix(ReseedSeconds(tick));
        if (copy.Below(30) + 1 == n) return tick;
    }
}

TEST(TurnStart, FactionWithoutCitiesIsSkippedAtOnce) {
    TestGame t;
    MixedMap(t);
    // 400 is the mark CountReinforcements leaves for a faction without cities.
    t.game.state.Reinforcements = 400;
    // Past 20, so an event roll would be due if the turn were not skipped first.
    t.game.state.TurnCounter = 30;
    const Screen before = t.game.display.screen();
    const std::uint32_t seed = t.game.input.random().state;
    EXPECT_EQ(TurnStart(t.game), Phase::NextTurn);
    EXPECT_TRUE(before.pixels == t.game.display.screen().pixels);  // no panel redraw
    EXPECT_EQ(t.game.input.random().state, seed);                  // no event roll
}

TEST(TurnStart, FactionHoldingAllOpensTheWinScreen) {
    TestGame t;
    t.SetAll(4, 5);
    t.game.state.CurrentFaction = 3;
    // 1000 is the mark for a faction that holds every city.
    t.game.state.Reinforcements = 1000;
    EXPECT_EQ(TurnStart(t.game), Phase::WinScreen);
}

TEST(TurnStart, MarksTheFactionAndHandsOver) {
    // Row 0 and column 0 are fillers, so that both indexes are faction numbers. The arrow stands
    // in the last two of the 14 characters read.
    const char* const labels[][5] = {
        {},
        {"", "Olympians   <-", "Calydonians", "Argonauts", "Titans"},
        {"", "Olympians", "Calydonians <-", "Argonauts", "Titans"},
        {"", "Olympians", "Calydonians", "Argonauts   <-", "Titans"},
        {"", "Olympians", "Calydonians", "Argonauts", "Titans      <-"},
    };
    for (int f = 1; f <= kFactions; ++f) {
        TestGame t;
        MixedMap(t);
        t.game.state.CurrentFaction = static_cast<std::int16_t>(f);
        t.game.state.Reinforcements = 5;
        t.game.state.TurnCounter = 20;  // no roll yet
        // Only faction 1 is played by a person.
        EXPECT_EQ(TurnStart(t.game), f == 1 ? Phase::PlayerTurn : Phase::ComputerTurn);
        for (int g = 1; g <= kFactions; ++g)
            EXPECT_EQ(ReadTextAt(t.game.display.screen(), 508, kPanelRowY[g], 14), labels[f][g]);
        EXPECT_EQ(t.game.display.PIXEL(304, 14), FactionColour[f]);  // the turn marker
        EXPECT_EQ(t.game.state.TurnCounter, 20);
    }
}

TEST(TurnStart, QuitHintOnlyWhileWatching) {
    for (int watch : {0, 1}) {
        TestGame t;
        MixedMap(t);
        t.game.state.CurrentFaction = 2;
        t.game.state.Reinforcements = 5;
        t.game.state.WatchMode = static_cast<std::int16_t>(watch);
        t.game.state.QuitHintPending = 1;
        const std::string before = ReadTextAt(t.game.display.screen(), 4, 340, 7);
        TurnStart(t.game);
        EXPECT_EQ(ReadTextAt(t.game.display.screen(), 4, 340, 7), watch ? "<#>QUIT" : before);
        // The hint is used up when it is shown; without a watcher it stays pending.
        EXPECT_EQ(t.game.state.QuitHintPending, watch ? 0 : 1);
    }
}

TEST(TurnStart, EventRollOnlyPastTwentyAndNeverInFastMode) {
    struct Case {
        int counter, fast;
        bool rolls;
    };
    // 20 is still too early and 21 is enough. 40 would be late enough, but fast mode rules the
    // roll out.
    for (auto [counter, fast, rolls] : {Case{20, 0, false}, {21, 0, true}, {40, 1, false}}) {
        TestGame t;
        MixedMap(t);
        t.game.state.CurrentFaction = 3;
        t.game.state.Reinforcements = 5;
        t.game.state.TurnCounter = static_cast<std::int16_t>(counter);
        t.game.state.FastMode = static_cast<std::int16_t>(fast);
        // The roll reseeds the generator, so a changed state shows that a roll took place,
        // whatever number came up.
        const std::uint32_t seed = t.game.input.random().state;
        TurnStart(t.game);
        EXPECT_EQ(t.game.input.random().state != seed, rolls) << counter << " fast " << fast;
    }
}

TEST(TurnStart, RollOfTwoSetsOffAnEvent) {
    // The neighbours 1 and 3 show that exactly 2 sets off the event.
    for (int roll : {2, 1, 3}) {
        TestGame t;
        MixedMap(t);
        const std::uint32_t tick = TickWhereRollIs(t, roll);
        // A second game starts at the tick found with the first. The two must be set up alike,
        // since the roll depends on the generator's state as well as on the clock.
        TestGame at(tick);
        MixedMap(at);
        at.game.state.CurrentFaction = 2;
        at.game.state.Reinforcements = 5;
        at.game.state.TurnCounter = 33;
        EXPECT_EQ(TurnStart(at.game), Phase::ComputerTurn);
        // An event sets the counter back to 14, so seven more counted turns pass before it reaches
        // 21 and a roll is due again.
        EXPECT_EQ(at.game.state.TurnCounter, roll == 2 ? 14 : 33) << "roll " << roll;
        // An event's announcement takes its time; no roll of another number waits.
        EXPECT_EQ(at.host.ticksPassed > 0, roll == 2);
    }
}

}  // namespace
}  // namespace veldoria::test
