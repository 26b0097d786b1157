// The score table viewed during play: it only reads, and it gives back the
// map exactly as it was.
#include "scores/score_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/map.h"
#include "scores/score_file.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;
using test::Blanks;
using test::Put;
using test::Slurp;

// Each test starts from a map where every city has colour 4 and 7 armies, except city 20, which
// must be set after SetAll because SetAll would overwrite it. The first SetCity call also brings
// up the map.
struct Viewing : ::testing::Test {
    void SetUp() override {
        t.SetAll(4, 7);
        t.SetCity(20, 1, 123);
        ClearMessageArea(t.game);
    }
    fs::path File() { return t.dir.path() / "VELDORIA.SCR"; }
    test::TestGame t;
};

TEST_F(Viewing, ChangesNothingAndRestoresTheMapPixelForPixel) {
    ScoreTable table;
    table.Won[1] = 2;
    table.Lost[1] = 1;
    const std::string bytes = FormatScoreFile(table);
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // ScoreView looks for it.
    std::ofstream(File(), std::ios::binary) << bytes;
    const auto before = t.game.display.screen().pixels;
    t.Keys({"Left"});  // any key ends the view, one without a character too
    const TurnStep step = ScoreView(t.game);
    EXPECT_EQ(step.kind, TurnStep::Reprompt);
    EXPECT_TRUE(t.game.display.screen().pixels == before);
    EXPECT_EQ(Slurp(File()), bytes);
    EXPECT_EQ(t.game.state.ViewOnly, 0);
    EXPECT_EQ(t.game.display.FontHeight(), 8);
    EXPECT_GE(t.host.ticksPassed, 18u);  // a second passes before a key counts
}

TEST_F(Viewing, WithoutAFileSaysNoScoresAndCreatesNone) {
    struct Case {
        int soundOff;
        std::uint64_t tones;
    };
    for (auto [soundOff, tones] : {Case{0, 1}, Case{1, 0}}) {
        // A game of its own for each case keeps the tone and tick counts from adding up. No key is
        // queued here, so the view has to come back without one.
        test::TestGame g;
        g.ShowMap();
        g.game.state.SoundOff = static_cast<std::int16_t>(soundOff);
        const TurnStep step = ScoreView(g.game);
        EXPECT_EQ(step.kind, TurnStep::Reprompt);
        EXPECT_EQ(g.host.tones, tones);
        // At 18 ticks to the second, the message stays for about two seconds.
        EXPECT_GE(g.host.ticksPassed, 36u);
        EXPECT_FALSE(fs::exists(g.dir.path() / "VELDORIA.SCR"));
        EXPECT_EQ(g.game.state.ViewOnly, 0);
    }
}

TEST_F(Viewing, DamagedFileCountsAsNoScoresAndStaysAsItIs) {
    // One line holds only two of the sixteen numbers a table needs, so the parser refuses the
    // file.
    std::ofstream(File(), std::ios::binary) << " 1  2 \r\n";
    const auto before = t.game.display.screen().pixels;
    ScoreView(t.game);
    EXPECT_EQ(Slurp(File()), " 1  2 \r\n");
    EXPECT_EQ(t.host.tones, 1u);
    // Only the message area has changed.
    const auto& after = t.game.display.screen().pixels;
    // Every second pixel of every second row is compared, a quarter of the screen. ASSERT ends the
    // test at the first difference, so a wrong picture does not print thousands of failures.
    for (int y = 0; y < kScreenHeight; y += 2)
        for (int x = 0; x < kScreenWidth; x += 2) {
            const bool message =
                x >= kMessageX1 && x <= kMessageX2 && y >= kMessageY1 && y <= kMessageY2;
            // Pixels lie row after row, so y counts whole screen widths.
            const std::size_t i = static_cast<std::size_t>(y) * kScreenWidth + x;
            if (!message) {
                ASSERT_EQ(after[i], before[i]) << x << "," << y;
            }
        }
}

}  // namespace
}  // namespace veldoria
