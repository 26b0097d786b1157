// The screen's words as the player reads them: the message area's rows and
// the text screen, read back from the glyphs, for the page's live text.
#include "frontend/screen_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session/runner.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;

TEST(SpokenText, SaysThePromptsAndDialogsTheGameShows) {
    struct Case {
        const char* script;
        std::uint64_t ticks;  // how long the game may run
        const char* spoken;
    };
    const Case cases[] = {
        // The title: a picture, no words.
        {"clock 12:00:00.00\n", 1, ""},
        {"clock 12:00:00.00\n", 1000,
         "LEVEL OF DIFFICULTY\n1,2,3,4,5,6,7,?\n1=EASY 4=AVERAGE\n7=HARD ?=RANDOM"},
        {"clock 12:00:00.00\nkey 7\nkey 3\n", 1000, "PRESS ANY KEY\nTO DECIDE WHO\nPLAYS FIRST."},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WritePictures(dir.path());
        const RunResult run = RunScript(dir.path(), c.script, c.ticks);
        EXPECT_EQ(SpokenText(run.screen), c.spoken) << c.script;
    }
}

// A game's end speaks in the large fonts: the winner's banner, the
// scoreboard's window and its keys, read over the map and the message area.
TEST(SpokenText, SaysTheWinnersBannerAndTheScoreboard) {
    TempDir dir;
    WritePictures(dir.path());
    const RunResult won = RunScript(
        dir.path(), Slurp(fs::path(VELDORIA_SOURCE_DIR) / "tests/replay/golden/won-level1.script"));
    EXPECT_EQ(SpokenText(won.screen),
              "THE\nOLYMPIANS\nHAVE WON!\nVELDORIA SCOREBOARD\n"
              "LEVEL WON LOST PERCENTAGE\n"
              "1 1 0 100 %\n2 0 0 0 %\n3 0 0 0 %\n4 0 0 0 %\n5 0 0 0 %\n6 0 0 0 %\n"
              "7 0 0 0 %\n? 0 0 0 %\nNEW GAME QUIT GAME");

    // The scoreboard viewed from the options says which key goes on.
    TestGame t;
    t.ShowMap();
    Display& d = t.game.display;
    d.FONT14();
    d.TEXTPIXEL("       < PRESS ANY KEY >     ", 204, 330, 15, 0);
    EXPECT_EQ(SpokenText(d.screen()), "< PRESS ANY KEY >");
}

TEST(SpokenText, ReadsTheTextScreenInThePlayersWords) {
    Screen screen;
    const auto put = [&screen](int row, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            screen.text[static_cast<std::size_t>(row) * kTextColumns + i].character =
                static_cast<std::uint8_t>(text[i]);
    };
    put(0, "   <A>TTACK   <P>ASS  ");
    put(2, "S<L>OWER < 2 <> <#>QUIT");
    put(3, std::string("\x01\xDB") + "  CITY   17 ");
    EXPECT_EQ(SpokenText(screen), "ATTACK PASS\nSLOWER < 2 <> #QUIT\nCITY 17");
    // The same text screen says nothing once the graphics screen shows.
    screen.graphics = true;
    EXPECT_EQ(SpokenText(screen), "");
}

}  // namespace
}  // namespace veldoria::test
