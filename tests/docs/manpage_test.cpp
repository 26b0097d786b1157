// The manual page: the player's manual must come out as roff that man(1)
// shows as written, with nothing of it taken for roff's own markup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/manpage/manpage.h"

namespace veldoria::test {
namespace {

using manpage::ToRoff;

TEST(ManPage, TurnsEachBlockIntoItsRoffForm) {
    struct Case {
        const char* markdown;
        const char* roff;
    };
    const Case cases[] = {
        {"# How to play\n", ".SH HOW TO PLAY\n"},
        {"## Reading the map\n", ".SH READING THE MAP\n"},
        {"### Attacking\n", ".SS Attacking\n"},
        {"Two lines\nof one paragraph.\n\nAnother.\n",
         ".PP\nTwo lines\nof one paragraph.\n.PP\nAnother.\n"},
        {"- first\n  goes on\n- second\n", ".IP \\(bu 2\nfirst\ngoes on\n.IP \\(bu 2\nsecond\n"},
        {"- `--dir DIR`: keep the files\n", ".TP\n\\fB\\-\\-dir\\ DIR\\fR\nkeep the files\n"},
        {"Press `A`, then **veldoria-headless**, see *my-file*.\n",
         ".PP\nPress \\fBA\\fR, then \\fBveldoria\\-headless\\fR, see \\fImy-file\\fR.\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToRoff(c.markdown), c.roff) << c.markdown;
}

// Text that roff would read as a request, an escape or a hyphen is made
// literal; markers left open stay as they are.
TEST(ManPage, EscapesWhatRoffWouldTakeAsMarkup) {
    struct Case {
        const char* markdown;
        const char* roff;
    };
    const Case cases[] = {
        {"x\n.SH not a heading\n", ".PP\nx\n\\&.SH not a heading\n"},
        {"x\n'quoted\n", ".PP\nx\n\\&'quoted\n"},
        {"a \\ backslash, %APPDATA%\\veldoria\n", ".PP\na \\e backslash, %APPDATA%\\eveldoria\n"},
        {"veldoria - a game, turn-based\n", ".PP\nveldoria \\- a game, turn-based\n"},
        {"`--mute` and `\\fB`\n", ".PP\n\\fB\\-\\-mute\\fR and \\fB\\efB\\fR\n"},
        {"a `*` marks it; 3 * 4 and `open\n", ".PP\na \\fB*\\fR marks it; 3 * 4 and `open\n"},
        {"at `CITY/FROM ?:` type\n", ".PP\nat \\fBCITY/FROM\\ ?:\\fR type\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToRoff(c.markdown), c.roff) << c.markdown;
}

// The manual itself: every heading is a section, and no line of the page
// but the generated requests starts with a dot.
TEST(ManPage, TheManualGivesAPageOfSectionsAndText) {
    std::ifstream in(std::filesystem::path(VELDORIA_SOURCE_DIR) / "docs/manual.md");
    std::ostringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    const std::string page = ToRoff(text.str());
    EXPECT_EQ(page.rfind(".SH HOW TO PLAY VELDORIA\n", 0), 0u);
    EXPECT_NE(page.find(".SS Attacking\n"), std::string::npos);
    std::istringstream lines(page);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] != '.') continue;
        const std::string request = line.substr(0, 3);
        EXPECT_TRUE(request == ".SH" || request == ".SS" || request == ".PP" || request == ".IP" ||
                    request == ".TP")
            << line;
    }
}

}  // namespace
}  // namespace veldoria::test
