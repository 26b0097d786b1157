// The soak's checks of the map at a turn boundary, and a short soak of
// computer-only games that must all end in a win or a stalemate with every
// check holding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/map.h"
#include "platform/key_script.h"
#include "tests/support/fixture.h"
#include "tools/soak/soak_check.h"

namespace veldoria::test {
namespace {

// A dealt map: the factions' colours in turn, armies 1..9, the panel drawn.
void DealMap(TestGame& t) {
    for (int c = 1; c <= kCities; ++c) t.SetCity(c, FactionColour[1 + c % 4], 1 + c % 9);
    DrawFactionPanel(t.game);
}

bool Mentions(const std::vector<std::string>& failures, const std::string& text) {
    for (const std::string& failure : failures)
        if (failure.find(text) != std::string::npos) return true;
    return false;
}

TEST(SoakCheck, DealtMapPasses) {
    TestGame t;
    DealMap(t);
    EXPECT_EQ(soak::CheckTurnBoundary(t.game), std::vector<std::string>{});
}

TEST(SoakCheck, EachBrokenInvariantIsNamed) {
    struct Case {
        const char* what;
        void (*breakIt)(TestGame&);
        const char* expected;
    };
    const Case cases[] = {
        {"owner of no faction", [](TestGame& t) { PaintCity(t.game, 9, 5); },
         "city 9: owner point shows colour 5"},
        {"too many armies", [](TestGame& t) { t.SetCity(12, 1, 10000); }, "city 12: 10000 armies"},
        {"negative armies", [](TestGame& t) { t.game.state.Armies[3] = -1; }, "city 3: -1 armies"},
        {"label not redrawn", [](TestGame& t) { t.game.state.Armies[7] = 12; },
         "city 7: label shows '8' for 12 armies"},
        {"panel count off",
         [](TestGame& t) { t.game.display.TEXTPIXEL("9 ", kPanelCountX, kPanelRowY[1], 1, 15); },
         "panel: the counts add up to"},
        {"panel count wiped",
         [](TestGame& t) { t.game.display.FILLBOX(kPanelCountX, 38, kPanelCountX + 23, 45, 15); },
         "count of the Calydonians does not read"},
    };
    for (const Case& c : cases) {
        TestGame t;
        DealMap(t);
        c.breakIt(t);
        const std::vector<std::string> failures = soak::CheckTurnBoundary(t.game);
        EXPECT_TRUE(Mentions(failures, c.expected))
            << c.what << ": " << failures.size()
            << " failures, first: " << (failures.empty() ? "" : failures[0]);
    }
}

// A short soak as in CI: every game is played from the keyboard at level 7
// until the player is eliminated, then watched at full speed to its end.
TEST(Soak, ShortSoakKeepsEveryInvariant) {
    TempDir dir;
    WritePictures(dir.path());
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kGames = 40;  // the sanitizers slow every game down tenfold
#else
    constexpr int kGames = 100;
#endif
    soak::SoakOptions options;
    options.maxTurns = 3000;
    soak::Summary summary;
    const std::uint32_t first = *ParseClock("14:00:00");
    for (int i = 0; i < kGames; ++i) {
        const soak::GameResult game = soak::PlaySoakGame(dir.path(), first + 23u * i, options);
        EXPECT_TRUE(game.failures.empty()) << game.clock << ": " << game.failures.front();
        EXPECT_NE(game.winner != 0, game.stalemate) << game.clock;
        if (game.winner != 0) {
            EXPECT_EQ(game.cities[game.winner], kCities) << game.clock;
        }
        summary.Add(game);
    }
    EXPECT_EQ(summary.games, kGames);
    EXPECT_EQ(summary.failedGames, 0) << summary.Report();
    // The player sat still: a computer faction wins nearly every game.
    EXPECT_EQ(summary.wins[1], 0);
    EXPECT_GT(summary.wins[2] + summary.wins[3] + summary.wins[4], kGames / 2) << summary.Report();
}

}  // namespace
}  // namespace veldoria::test
