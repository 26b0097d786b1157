// A computer faction's whole turn, and whole games among the computer
// factions alone, run through the phase loop.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "game/map.h"
#include "game/phases.h"
#include "tests/computer/support.h"

namespace veldoria::test {
namespace {

TEST(ComputerTurn, AFactionWithoutACityIsSkippedSilently) {
    TestGame t;
    PaintMap(t, 8, 3, {{1, 2, 3}});
    t.game.state.CurrentFaction = 3;  // the Argonauts hold nothing
    const auto pixels = t.game.display.screen().pixels;
    const auto armies = t.game.state.Armies;
    EXPECT_EQ(ComputerTurn(t.game), Phase::NextTurn);
    EXPECT_EQ(t.game.state.Reinforcements, 400);
    EXPECT_TRUE(t.game.display.screen().pixels == pixels);
    EXPECT_EQ(t.game.state.Armies, armies);
    EXPECT_EQ(t.host.ticksPassed, 0u);
}

TEST(ComputerTurn, AnnouncesTheArmiesForFivePauses) {
    // The Titans hold region 6 alone: 2 + 3 armies.
    RecordedGame r;
    r.SetAll(4, 1);
    for (int c = 27; c <= 30; ++c) r.SetCity(c, 2, 1);
    r.game.state.CurrentFaction = 4;
    r.game.state.Speed = 2;
    ComputerTurn(r.game);
    ASSERT_FALSE(r.host.frames.empty());
    const Screen& shown = *r.host.frames.front().screen;
    ScreenCheck check;
    EXPECT_TRUE(check.ShowsMessage(shown, "   TITANS", 4));
    EXPECT_TRUE(check.ShowsMessage(shown, "   GET 5 ARMIES", 6));
    // The announcement stands through five pauses of two ticks: nothing else
    // is shown before the tenth tick has passed.
    EXPECT_EQ(r.host.frames.front().tick, 0u);
    const std::uint64_t nextShown =
        r.host.frames.size() > 1 ? r.host.frames[1].tick : r.host.ticksPassed;
    EXPECT_GE(nextShown, 10u);
}

TEST(ComputerTurn, FastModeTurnMakesNoWait) {
    TestGame t;
    PaintMap(t, 4, 1, {});
    for (int c = 12; c <= 19; ++c) t.SetCity(c, 2, 9);
    t.game.state.CurrentFaction = 4;
    t.game.state.FastMode = 1;
    EXPECT_EQ(ComputerTurn(t.game), Phase::NextTurn);
    EXPECT_EQ(t.host.ticksPassed, 0u);
    EXPECT_EQ(t.host.tones, 0u);
}

TEST(ComputerTurn, TakingTheLastCityOpensTheWinScreen) {
    TestGame t;
    PaintMap(t, 8, 1, {{14, 4, 0}, {5, 8, 60}});
    t.game.state.CurrentFaction = 2;
    t.game.state.FastMode = 1;
    // The placement draws s and f; the attack phase must not draw 13.
    UseDraws(t.game, [](Draws& d) {
        d.Reseed();
        d.Draw(7);
        d.Draw(2);
        d.Reseed();
        return d.Draw(14) != 13;
    });
    EXPECT_EQ(ComputerTurn(t.game), Phase::WinScreen);
    EXPECT_EQ(t.game.state.Reinforcements, 1000);
}

// Every city dealt among the three computer factions with 1 to 8 armies,
// the player eliminated and watching at full speed.
void DealComputerGame(TestGame& t, std::uint32_t seed) {
    Random deal;
    deal.state = seed;
    for (int c = 1; c <= kCities; ++c)
        t.SetCity(c, FactionColour[2 + deal.Below(3)], deal.Below(8) + 1);
    DrawFactionPanel(t.game);
    t.game.state.CurrentFaction = 1;
    t.game.state.TurnCounter = 1;
    t.game.state.Speed = 3;
    t.game.state.FastMode = 1;
    t.game.state.WatchMode = 1;
}

// What must hold between any two turns: owners only among the computer
// factions, counts in range and shown on the labels, the panel right.
void ExpectSoundMap(const Game& game, ScreenCheck& check, int turn) {
    std::array<int, kFactions + 1> held{};
    for (int c = 1; c <= kCities; ++c) {
        const int faction = FactionOfColour(OwnerColour(game, c));
        ASSERT_GE(faction, 2) << "city " << c << " turn " << turn;
        ++held[faction];
        ASSERT_GE(game.state.Armies[c], 0) << "city " << c << " turn " << turn;
        ASSERT_LE(game.state.Armies[c], kMaxArmies) << "city " << c << " turn " << turn;
        ASSERT_TRUE(check.ArmyLabelMatches(game, c)) << "city " << c << " turn " << turn;
    }
    for (int f = 1; f <= kFactions; ++f)
        ASSERT_TRUE(check.PanelCountShows(game, f, held[f])) << "faction " << f << " turn " << turn;
}

TEST(ComputerOnlyGame, SamePositionAndClockPlayTheSameTurns) {
    // Two games dealt alike at the same time of day, twelve turns each,
    // outside fast mode so that every pause and reseed counts.
    std::array<std::unique_ptr<TestGame>, 2> games;
    for (auto& t : games) {
        t = std::make_unique<TestGame>(300000);
        DealComputerGame(*t, 31);
        t->game.state.FastMode = 0;
        Phase phase = Phase::NextTurn;
        for (int step = 0; step < 36 && phase != Phase::WinScreen; ++step)
            phase = Step(t->game, phase);
    }
    EXPECT_EQ(games[0]->game.state.Armies, games[1]->game.state.Armies);
    EXPECT_TRUE(games[0]->game.display.screen().pixels == games[1]->game.display.screen().pixels);
    EXPECT_EQ(games[0]->host.ticksPassed, games[1]->host.ticksPassed);
    EXPECT_GT(games[0]->host.ticksPassed, 0u);
}

TEST(ComputerOnlyGame, PlaysToAWinnerWithTheMapSoundAtEveryTurn) {
    constexpr int kTurnLimit = 20000;
    for (std::uint32_t seed : {1u, 4242u, 99999u}) {
        for (std::uint32_t startTicks : {0u, 500000u}) {
            TestGame t(startTicks + seed);
            DealComputerGame(t, seed);
            ScreenCheck check;
            Phase phase = Phase::NextTurn;
            int turns = 0;
            while (phase != Phase::WinScreen && turns < kTurnLimit) {
                if (phase == Phase::NextTurn) {
                    ExpectSoundMap(t.game, check, turns);
                    if (testing::Test::HasFatalFailure()) return;
                    ++turns;
                }
                phase = Step(t.game, phase);
                ASSERT_TRUE(phase == Phase::NextTurn || phase == Phase::TurnStart ||
                            phase == Phase::ComputerTurn || phase == Phase::WinScreen)
                    << PhaseName(phase);
            }
            ASSERT_EQ(phase, Phase::WinScreen) << "seed " << seed << ": no winner in " << turns;
            const int winner = t.game.state.CurrentFaction;
            for (int c = 1; c <= kCities; ++c)
                EXPECT_EQ(OwnerColour(t.game, c), FactionColour[winner]) << c;
            ExpectSoundMap(t.game, check, turns);
            EXPECT_EQ(t.host.ticksPassed, 0u) << "fast mode never waits";
        }
    }
}

}  // namespace
}  // namespace veldoria::test
