// Every line of key hints the game draws marks each key where the player
// sees it offered: a click on the N of "Y/N" is N, a click on the N inside
// "AGAIN" is nothing.
#include <gtest/gtest.h>

#include <string>

#include "game/map.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

// A hint line as the game draws it, the keys it marks, and under it where
// each key stands (the key itself in its column, blanks elsewhere).
struct HintLine {
    const char* text;
    const char* keys;
    const char* where;
};

constexpr HintLine kHintLines[] = {
    // The command prompt and its dialogs.
    {" A-P-S-Q-M-O <H>elp", "APSQMOH", " A P S Q M O  H    "},
    {" <A>TTACK <P>ASS ", "AP", "  A        P     "},
    {" <S>PEED  <M>OVE ", "SM", "  S        M     "},
    {" <Q>UIT   <O>PTIONS", "QO", "  Q        O       "},
    {"<F>ASTER  S<L>OWER", "FL", " F          L     "},
    {"1=SOUND/TOGGLE   ", "1", "1                "},
    {"2=VIEW SCORES    ", "2", "2                "},
    {"3=NEW GAME 4=QUIT", "34", "3          4     "},
    {"R=RETURN TO GAME ", "R", "R                "},
    // The battle's question.
    {" AGAIN ? Y/N", "YN", "         Y N"},
    // The eliminated dialog and the watcher's quit options.
    {"1=Concede(Recorded)", "1", "1                  "},
    {"2=Continue Play   ", "2", "2                 "},
    {"3=FAST! Continue   ", "3", "3                  "},
    {"4=New Game  5=Quit ", "45", "4           5      "},
    {"<#>QUIT", "#", " #     "},
    // The new game's questions.
    {"  1,2,3,4,5,6,7,?", "1234567?", "  1 2 3 4 5 6 7 ?"},
    {" 1=EASY  4=AVERAGE", "14", " 1       4        "},
    {" 7=HARD  ?=RANDOM ", "7?", " 7       ?        "},
    {"     1 TO 8       ", "18", "     1    8       "},
    {" 3/4 RECOMMENDED  ", "34", " 3 4              "},
    // The saved game's dialog and the quit menu.
    {" <L>oad Game       ", "L", "  L                "},
    {" <D>on't Load      ", "D", "  D                "},
    {" <E>rase Game      ", "E", "  E                "},
    {"1=RETURN TO GAME   ", "1", "1                  "},
    {"2=START A NEW GAME ", "2", "2                  "},
    {"3=SAVE GAME  Q=QUIT", "3Q", "3            Q     "},
    // The scoreboard.
    {" <N>EW GAME      <Q>UIT GAME ", "NQ", "  N               Q          "},
};

TEST(KeyHints, EveryHintLineMarksEachKeyWhereItIsShown) {
    TestGame t;
    t.ShowMap();
    constexpr int x = 100, y = 200;
    for (const HintLine& line : kHintLines) {
        t.game.display.screen().hints.clear();
        KeyHintText(t.game, line.text, x, y, line.keys, 15, 0);
        const std::string_view where = line.where;
        const std::string_view keys = line.keys;
        ASSERT_EQ(where.size(), std::string_view(line.text).size()) << line.text;
        const std::vector<KeyHint>& hints = t.game.display.screen().hints;
        ASSERT_EQ(hints.size(), keys.size()) << line.text;
        for (const KeyHint& hint : hints) {
            const std::size_t column = static_cast<std::size_t>(hint.x - x) / 8;
            EXPECT_EQ(hint.x, x + 8 * static_cast<int>(column));
            EXPECT_EQ(hint.w, 8);
            ASSERT_LT(column, where.size()) << line.text;
            EXPECT_EQ(where[column], hint.key)
                << line.text << ": '" << hint.key << "' at column " << column;
        }
    }
}

// The lines that ask for any key mark Enter over their words, from the
// first letter to the last, blanks at either end left out.
TEST(KeyHints, EveryAnyKeyLineMarksEnterOverItsWords) {
    struct AnyKeyLine {
        const char* text;
        int first, width;  // in columns
    };
    constexpr AnyKeyLine kAnyKeyLines[] = {
        // Who plays first, in the new game.
        {"   PRESS ANY KEY", 3, 13},
        {"   TO DECIDE WHO", 3, 13},
        {"   PLAYS FIRST. ", 3, 12},
        // The scoreboard of a game that goes on.
        {"       < PRESS ANY KEY >     ", 7, 17},
    };
    TestGame t;
    t.ShowMap();
    constexpr int x = 100, y = 200;
    for (const AnyKeyLine& line : kAnyKeyLines) {
        t.game.display.screen().hints.clear();
        KeyHintText(t.game, line.text, x, y, "\r", 15, 0);
        const std::vector<KeyHint>& hints = t.game.display.screen().hints;
        ASSERT_EQ(hints.size(), 1u) << line.text;
        EXPECT_EQ(hints[0].key, '\r') << line.text;
        EXPECT_EQ(hints[0].x, x + 8 * line.first) << line.text;
        EXPECT_EQ(hints[0].w, 8 * line.width) << line.text;
    }
}

TEST(KeyHints, AKeyStandsWhereItIsNotPartOfAWord) {
    struct Case {
        std::string_view text;
        char key;
        std::size_t column;
    };
    const Case cases[] = {
        {" AGAIN ? Y/N", 'N', 11},
        {" AGAIN ? Y/N", 'A', std::string_view::npos},  // only inside the word
        {"N", 'N', 0},
        {"NO N", 'N', 3},
        {"S<L>OWER", 'S', std::string_view::npos},
        {"1=x 12 1", '1', 0},
        {"12 1", '1', 3},
    };
    for (const Case& c : cases) EXPECT_EQ(HintColumn(c.text, c.key), c.column) << c.text;
}

// A "press any key" line is Enter from its first mark to its last, blanks
// around it left out: the box covers every cell the player sees written.
TEST(KeyHints, APressAnyKeyLineIsEnterOverAllItsText) {
    TestGame t;
    t.ShowMap();
    constexpr int x = 100, y = 200;
    struct Case {
        const char* text;
        int first, cells;
    };
    for (const Case& c : {Case{"   PRESS ANY KEY", 3, 13}, Case{"   PLAYS FIRST. ", 3, 12},
                          Case{"       < PRESS ANY KEY >     ", 7, 17}, Case{"X", 0, 1}}) {
        t.game.display.screen().hints.clear();
        KeyHintText(t.game, c.text, x, y, "\r", 15, 0);
        const std::vector<KeyHint>& hints = t.game.display.screen().hints;
        ASSERT_EQ(hints.size(), 1u) << c.text;
        EXPECT_EQ(hints[0],
                  (KeyHint{'\r', x + 8 * c.first, y, 8 * c.cells, t.game.display.FontHeight()}))
            << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace veldoria::test
