// The computer's movement phase: which safe inner city sends its armies
// where, the announcement, the pauses and the 9999 refusal.
#include <gtest/gtest.h>

#include <vector>

#include "computer/computer.h"
#include "game/map.h"
#include "tests/computer/support.h"

namespace veldoria::test {
namespace {

// The tests need both numbers: ComputerMovementPhase takes the faction number 2, while
// ChooseMovementSource and the map settings take the colour 8.
constexpr int kFaction = 2;  // the Calydonians
constexpr int kOwn = 8;
constexpr int kForeign = 4;
constexpr std::string_view kBlank = "                   ";

// A result of 0 means that no city qualifies. The cases fix the threshold (6 armies pass, 5 do
// not), then the order: most armies first, and on a tie the place in the source list, which is not
// by city number.
TEST(ChooseMovementSource, SafeInnerCityWithTheMostArmies) {
    struct Case {
        const char* what;
        std::vector<CitySetting> cities;
        int expected;
    };
    const std::vector<Case> cases = {
        {"16 comes before 15 in the list", {{15, kOwn, 9}, {16, kOwn, 9}}, 16},
        {"5 armies are never enough", {{1, kOwn, 5}}, 0},
        {"6 armies are", {{1, kOwn, 6}}, 1},
        {"a foreign neighbour makes it unsafe", {{1, kOwn, 9}, {2, kForeign, 1}, {6, kOwn, 7}}, 6},
        {"8 is safe with a foreign neighbour", {{8, kOwn, 20}, {9, kForeign, 1}, {6, kOwn, 10}}, 8},
        {"a foreign inner city is no source", {{23, kForeign, 30}, {1, kOwn, 6}}, 1},
        {"more armies win over list order", {{1, kOwn, 6}, {38, kOwn, 7}}, 38},
    };
    for (const Case& c : cases) {
        TestGame t;
        // The filler cities are the faction's own with one army each, below the threshold, so only
        // the cities a case lists can be chosen or make a neighbour unsafe.
        PaintMap(t, kOwn, 1, {});
        for (const CitySetting& s : c.cities) t.SetCity(s.city, s.colour, s.armies);
        EXPECT_EQ(ChooseMovementSource(t.game, kOwn), c.expected) << c.what;
    }
}

// 0 stands for no destination. City 8 gives it although it can be chosen as a source, and so do
// city 2 and a draw of 0.
TEST(MovementDestination, TableByDraw) {
    struct Case {
        int source, d, expected;
    };
    for (auto [source, d, expected] :
         {Case{23, 1, 20}, Case{23, 2, 24}, Case{23, 3, 22}, Case{1, 1, 2}, Case{1, 3, 3},
          Case{39, 2, 40}, Case{8, 1, 0}, Case{8, 3, 0}, Case{2, 1, 0}, Case{23, 0, 0}})
        EXPECT_EQ(MovementDestination(source, d), expected) << source << " d " << d;
}

// g after the first reseed, then d after the second.
void UseMoveDraws(Game& game, bool moves, int d) {
    // The predicate has to repeat the phase's reseeds and draws in the same order, or the state it
    // accepts would lead the phase to other values.
    UseDraws(game, [&](Draws& r) {
        r.Reseed();
        const int g = r.Draw(3);
        r.Reseed();
        // With moves true, g must be 1 or 3; with moves false it must be 2, the value that ends
        // the phase without a move.
        return (g != 2) == moves && r.Draw(3) == d;
    });
}

TEST(ComputerMovementPhase, DrawTwoMovesNothing) {
    TestGame t;
    // City 23 with 30 armies would be a valid source, so an unchanged map can only come from the
    // draw.
    PaintMap(t, kOwn, 1, {{23, kOwn, 30}});
    t.game.state.FastMode = 1;
    UseMoveDraws(t.game, false, 2);
    const auto pixels = t.game.display.screen().pixels;
    ComputerMovementPhase(t.game, kFaction);
    EXPECT_EQ(t.game.state.Armies[23], 30);
    EXPECT_TRUE(t.game.display.screen().pixels == pixels);
}

TEST(ComputerMovementPhase, CityEightBlocksEveryMove) {
    for (int d : {1, 2, 3}) {
        TestGame t;
        // City 8 wins with 20 armies but has no destination for d from 1 to 3. City 6 with 10
        // would qualify too, yet the phase does not fall back on it.
        PaintMap(t, kOwn, 1, {{8, kOwn, 20}, {6, kOwn, 10}});
        t.game.state.FastMode = 1;
        UseMoveDraws(t.game, true, d);
        const auto pixels = t.game.display.screen().pixels;
        const auto armies = t.game.state.Armies;
        ComputerMovementPhase(t.game, kFaction);
        EXPECT_EQ(t.game.state.Armies, armies) << d;
        EXPECT_TRUE(t.game.display.screen().pixels == pixels) << "no message " << d;
    }
}

TEST(ComputerMovementPhase, AnnouncesMovesAllButTwoAndClears) {
    RecordedGame r;
    r.SetAll(kOwn, 1);
    r.SetCity(23, kOwn, 30);
    UseMoveDraws(r.game, true, 2);
    ComputerMovementPhase(r.game, kFaction);
    // An assertion that ends the test is needed here, since front() on an empty list is undefined.
    ASSERT_FALSE(r.host.frames.empty());
    // The phase wipes its message before it returns, so the text has to be read from a recorded
    // frame and not from the final screen.
    const Screen& shown = *r.host.frames.front().screen;
    EXPECT_TRUE(ShowsMessage(shown, "MOVING...          ", 4));
    EXPECT_TRUE(ShowsMessage(shown, kBlank, 5));
    EXPECT_TRUE(ShowsMessage(shown, "23  TO  24", 6));
    EXPECT_TRUE(ShowsMessage(shown, kBlank, 7));
    EXPECT_TRUE(ShowsMessage(shown, "   28 ARMIES", 8));
    // Two armies stay behind: 30 - 2 = 28 move, and city 24 goes from 1 to 29.
    EXPECT_EQ(r.game.state.Armies[23], 2);
    EXPECT_EQ(r.game.state.Armies[24], 29);
    EXPECT_TRUE(ArmyLabelMatches(r.game, 23));
    EXPECT_TRUE(ArmyLabelMatches(r.game, 24));
    for (int row : {4, 6, 8}) EXPECT_TRUE(ShowsMessage(r.game.display.screen(), kBlank, row));
}

TEST(ComputerMovementPhase, PausesAndToneBySpeedAndFastMode) {
    struct Case {
        int speed, fastMode, destination;
        std::uint64_t ticks, tones;
    };
    // The totals fit pauses of as many ticks as the speed: 2 blocks x 5 pauses x 3 = 30 at speed
    // 3, 2 x 5 x 2 = 20 at speed 2, and 2 x 2 x 1 = 4 at speed 1. The refused move has one block,
    // 5 x 3 = 15, because 9990 + 28 would pass 9999.
    const std::vector<Case> cases = {
        {3, 0, 1, 30, 1},     // three and two pauses, twice, and the tone
        {1, 0, 1, 4, 0},      // speed 1: only the two last pauses of each block
        {2, 0, 1, 20, 1},     // speed 2 keeps all five pauses of each block, and the tone
        {3, 1, 1, 0, 0},      // fast mode: nothing
        {3, 0, 9990, 15, 0},  // refused: the announcement's pauses only
    };
    for (auto [speed, fastMode, destination, ticks, tones] : cases) {
        // A new game for each case keeps the tick and tone counts from adding up across cases.
        TestGame t;
        PaintMap(t, kOwn, 1, {{23, kOwn, 30}, {24, kOwn, destination}});
        t.game.state.Speed = static_cast<std::int16_t>(speed);
        t.game.state.FastMode = static_cast<std::int16_t>(fastMode);
        UseMoveDraws(t.game, true, 2);
        ComputerMovementPhase(t.game, kFaction);
        EXPECT_EQ(t.host.ticksPassed, ticks) << speed << " " << fastMode << " " << destination;
        EXPECT_EQ(t.host.tones, tones) << speed << " " << fastMode << " " << destination;
    }
}

TEST(ComputerMovementPhase, NoMovePastTheCap) {
    // 28 of the 30 armies move: a total of exactly 9999 is allowed, one more
    // is not.
    struct Case {
        int destination, source, arrived;
    };
    // 9971 + 28 = 9999 goes through and leaves 2 behind; 9972 + 28 = 10000 does not. A refusal is
    // all or nothing: the source keeps its 30 and the destination is not filled up to the cap.
    for (auto [destination, source, arrived] :
         {Case{9971, 2, 9999}, {9972, 30, 9972}, {9990, 30, 9990}}) {
        TestGame t;
        PaintMap(t, kOwn, 1, {{23, kOwn, 30}, {24, kOwn, destination}});
        t.game.state.FastMode = 1;
        UseMoveDraws(t.game, true, 2);
        ComputerMovementPhase(t.game, kFaction);
        EXPECT_EQ(t.game.state.Armies[23], source) << destination;
        EXPECT_EQ(t.game.state.Armies[24], arrived) << destination;
        EXPECT_TRUE(ArmyLabelMatches(t.game, 23));
        EXPECT_TRUE(ArmyLabelMatches(t.game, 24));
        // The announcement is cleared after a refused move as well as after a completed one.
        for (int row : {4, 6, 8}) EXPECT_TRUE(ShowsMessage(t.game.display.screen(), kBlank, row));
    }
}

}  // namespace
}  // namespace veldoria::test
