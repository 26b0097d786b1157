// Key scripts: the clock's times, the key names and the directives the
// headless runner plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/chronicle.h"
#include "platform/key_script.h"

namespace veldoria {
namespace {

// The last time of the day needs a cap. 23:59:59.99 works out at about 1573042.5, but a day has
// 1573040 ticks numbered from 0, so the result is held at 1573039 and does not wrap to 0.
TEST(ScriptClock, TimeOfDayBecomesTheNearestTick) {
    struct Case {
        const char* text;
        std::uint32_t ticks;
    };
    // ticks = round(seconds x 1193182 / 65536); 12:00:00.49 is nearest to
    // the tick at 12:00:00.476, 12:00:59.50 to the one at 12:00:59.521.
    for (auto [text, ticks] : {Case{"00:00:00", 0},
                               {"00:00:00.00", 0},
                               {"00:00:00.5", 9},
                               {"00:00:00.50", 9},
                               {"00:00:01", 18},
                               {"12:00:00.49", 786530},
                               {"12:00:59.50", 787605},
                               {"12:00:59.49", 787604},
                               {"23:59:59.99", kTicksPerDay - 1}})
        EXPECT_EQ(ParseClock(text), ticks) << text;
    // Hours, minutes and seconds need two digits, and a point must be followed by one or two more.
    // Signs and leading blanks, which common number parsers let through, are refused too.
    for (const char* bad : {"", "12:00", "24:00:00", "12:60:00", "12:00:60", "1:00:00", "12:00:00.",
                            "12:00:00.123", "12-00-00", "12:00:00x", "ab:cd:ef", "+1:00:00",
                            "12:00:00.-1", "12:00:00.+5", " 12:00:00"})
        EXPECT_EQ(ParseClock(bad), std::nullopt) << bad;
}

// A single character names itself, and its case matters for the character but not for the scan
// code: A and a both have 30. Characters that share a key share its code, such as ? and / with 53.
// Longer names ignore case, and a pair of numbers such as 224:80 gives character and scan code
// directly, each up to 255.
TEST(ScriptKeys, NamesGiveCharacterAndPcScanCode) {
    struct Case {
        const char* name;
        KeyEvent key;
    };
    for (auto [name, key] :
         {Case{"A", {'A', 30}},   {"a", {'a', 30}},          {"?", {'?', 53}},
          {"/", {'/', 53}},       {"#", {'#', 4}},           {"1", {'1', 2}},
          {"0", {'0', 11}},       {"7", {'7', 8}},           {" ", {' ', 57}},
          {":", {':', 39}},       {"~", {'~', 41}},          {"Enter", {13, 28}},
          {"enter", {13, 28}},    {"Esc", {27, 1}},          {"Space", {32, 57}},
          {"Backspace", {8, 14}}, {"Up", {0, 72}},           {"Down", {0, 80}},
          {"Left", {0, 75}},      {"Right", {0, 77}},        {"F1", {0, 59}},
          {"F10", {0, 68}},       {"KeypadCentre", {0, 76}}, {"Ext224", {224, 72}},
          {"224:80", {224, 80}},  {"0:255", {0, 255}}}) {
        auto found = KeyByName(name);
        // Must stop the test on failure, since the next line dereferences the result.
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(*found, key) << name;
    }
    for (const char* bad : {"", "Foo", "F0", "F13", "256:1", "1:256", "1:", ":1", "-1:2", "\x01",
                            "\x7f", "\xc3\xa9", "Enter "})
        EXPECT_EQ(KeyByName(bad), std::nullopt) << bad;
}

TEST(ScriptParse, DirectivesBecomeSteps) {
    const auto steps = ParseScript(
        "# a comment\r\n"
        "clock 12:00:00.00\r\n"
        "\n"
        "  key Enter  \n"
        "type 1 ?\n"
        "wait 18\n"
        "at 786600 key #\n"
        "key #\n");
    // The line "type 1 ?" gives three steps, because the blank between the characters is typed
    // too. With clock, Enter, wait and the two # keys that makes eight; the comment and the empty
    // line give none.
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Clock);
    EXPECT_EQ(steps[0].ticks, 786521u);
    EXPECT_EQ(steps[0].line, 2u);
    EXPECT_EQ(steps[1].key, (KeyEvent{13, 28}));
    EXPECT_EQ(steps[1].line, 4u);
    EXPECT_EQ(steps[2].key.character, '1');
    EXPECT_EQ(steps[3].key, (KeyEvent{' ', 57}));
    EXPECT_EQ(steps[4].key, (KeyEvent{'?', 53}));
    EXPECT_EQ(steps[5].kind, ScriptStep::Wait);
    EXPECT_EQ(steps[5].ticks, 18u);
    EXPECT_EQ(steps[6].kind, ScriptStep::KeyAt);
    EXPECT_EQ(steps[6].ticks, 786600u);
    EXPECT_EQ(steps[6].key.character, '#');
    EXPECT_EQ(steps[7].key, (KeyEvent{'#', 4}));
    EXPECT_TRUE(ParseScript("").empty());
    // A wait of a whole day is the longest.
    EXPECT_EQ(ParseScript("wait 1573040").at(0).ticks, kTicksPerDay);
}

TEST(ScriptParse, AMalformedLineIsNamed) {
    struct Case {
        std::string text;
        std::uint64_t line;
    };
    // Directives are case-sensitive, and the first bad line is the one named, with empty lines
    // counted and CR LF taken as one line end. The limits differ by one: a wait may last 1573040
    // ticks, but "at" takes a time of day, which ends at 1573039.
    const std::vector<Case> cases = {
        {"bogus", 1},
        {"key Enter\n\nkey Nope", 3},
        {"key", 1},
        {"key ", 1},
        {"wait", 1},
        {"wait -1", 1},
        {"wait 1.5", 1},
        {"wait 99999999999", 1},
        {"wait 1573041", 1},  // longer than a day
        {"wait 2147483647", 1},
        {"clock 25:00:00", 1},
        {"clock", 1},
        {"at 5 key", 1},
        {"at x key A", 1},
        {"at 5 Key A", 1},
        {"at 1573040 key A", 1},
        {"poll 0 key #", 1},
        {"poll 3 key", 1},
        {"type", 1},
        {"type \x01", 1},
        {"# ok\nKEY A", 2},
        {"key A\r\ntype caf\xc3\xa9", 2},
    };
    for (const Case& c : cases) {
        try {
            ParseScript(c.text);
            // Reached only when nothing was thrown; without it, a bad script that was accepted
            // would pass unnoticed.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line, c.line) << c.text;
            EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(c.line) + ": ", 0),
                      0u)
                << error.what();
        }
    }
}

// A hand-over's last line: the faction and the check of the bytes before it.
std::string NextLine(std::string_view before, std::string_view faction) {
    // The check covers exactly the bytes passed in, line ends included, so callers must give the
    // whole text that stands before this line.
    return "next " + std::string(faction) + " " + HexWord(HashBytes(before)) + "\n";
}

TEST(ScriptParse, HandOverAndNextLinesNameTheGameAndWhoseTurnComes) {
    // The check is FNV-1a 64, as the carried files' is.
    EXPECT_EQ(HexWord(HashBytes("a")), "af63dc4c8601ec8c");
    EXPECT_EQ(ParseHexWord("af63dc4c8601ec8c"), 0xaf63dc4c8601ec8cULL);
    const std::string body =
        "clock 12:00:00.00\r\n"
        "players olympians,titans\r\n"
        "handover 0123456789abcdef\r\n"
        "key 1\r\n";
    // The body uses CR LF, so the CR bytes are part of the check. Blank lines after the last line
    // are accepted and add no step.
    const auto steps = ParseScript(body + NextLine(body, "titans") + "\n  \r\n");
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[2].kind, ScriptStep::HandOver);
    EXPECT_EQ(steps[2].id, 0x0123456789abcdefULL);
    EXPECT_EQ(steps[2].line, 3u);
    EXPECT_EQ(steps[4].kind, ScriptStep::Next);
    EXPECT_EQ(steps[4].ticks, 4u);
    EXPECT_EQ(steps[4].line, 5u);
}

TEST(ScriptParse, HandOverAndNextLinesAreRefusedWhereTheyCannotBe) {
    const std::string head = "players olympians,titans\n";
    const std::string body = head + "handover 0123456789abcdef\nkey 1\n";
    struct Case {
        std::string text;
        std::uint64_t line;
        std::string says;
    };
    // The handover line needs a players line before it, may appear once, and must come ahead of
    // any key or wait. Its id is exactly 16 lowercase hex digits and not zero. The next line needs
    // a faction written as in the players line and a check that matches, and nothing but blank
    // lines may follow it.
    const std::vector<Case> cases = {
        {"handover 0123456789abcdef", 1, "needs a players line"},
        {head + "handover", 2, "16 lowercase hex digits"},
        {head + "handover 0000000000000000", 2, "not all zero"},
        {head + "handover 0123456789ABCDEF", 2, "16 lowercase hex digits"},
        {head + "handover 0123456789abcde", 2, "16 lowercase hex digits"},
        {head + "handover 0123456789abcdef0", 2, "16 lowercase hex digits"},
        {head + "handover 0123456789abcdef x", 2, "16 lowercase hex digits"},
        {head + "handover 0123456789abcdef\nhandover 0123456789abcdef", 3, "twice"},
        {head + "key 1\nhandover 0123456789abcdef", 3, "before the first key"},
        {head + "wait 3\nhandover 0123456789abcdef", 3, "before the first key"},
        {"handover 0123456789abcdef\n" + head, 1, "needs a players line"},
        // The check is of every byte before the line: a key changed, a key
        // added, or a check of other bytes does not match.
        {head + "handover 0123456789abcdef\nkey 2\n" + NextLine(body, "titans"), 4, "not whole"},
        {body + "key 1\n" + NextLine(body, "titans"), 5, "not whole"},
        {body + NextLine(body + "x", "titans"), 4, "not whole"},
        {body + NextLine(body, "Titans"), 4, "expected: next FACTION CHECK"},
        {body + NextLine(body, "nobody"), 4, "expected: next FACTION CHECK"},
        {body + "next titans\n", 4, "expected: next FACTION CHECK"},
        {body + NextLine(body, "titans") + "key 2\n", 5, "only blank lines"},
        {body + NextLine(body, "titans") + "\n# the end\n", 6, "only blank lines"},
        {body + NextLine(body, "titans") + NextLine(body, "titans"), 5, "only blank lines"},
    };
    for (const Case& c : cases) {
        try {
            ParseScript(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line, c.line) << c.text;
            // Looks for a part of the message only, so the rest of the wording can change without
            // breaking the test.
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

TEST(ScriptParse, AMessageQuotesAShortPieceWithControlBytesEscaped) {
    struct Case {
        std::string line;
        std::string message;
    };
    // 16 << 20 is 16777216 characters, yet the message may quote only the first 60, with dots
    // after the closing quote to mark the cut. A huge line therefore cannot produce a huge
    // message.
    const std::string longWord = std::string(16 << 20, 'x');
    const Case cases[] = {
        {"key \x01\x1b[2J", "line 1: no key named '\\x01\\x1b[2J'"},
        {"bogus\x7f\xff now", "line 1: unknown directive 'bogus\\x7f\\xff'"},
        {longWord, "line 1: unknown directive '" + std::string(60, 'x') + "'..."},
        {"key " + longWord, "line 1: no key named '" + std::string(60, 'x') + "'..."},
    };
    for (const Case& c : cases) {
        try {
            ParseScript(c.line);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // The edge of the limit: exactly 60 characters are quoted whole, without dots.
    EXPECT_EQ(QuoteForMessage(std::string(60, 'y')), "'" + std::string(60, 'y') + "'");
}
TEST(ScriptNames, KeyNamesAndClockTextsReadBack) {
    for (const char* name : {"A", "z", "#", "?", "7", "Enter", "Space", "Esc", "F1", "Up",
                             "KeypadCentre", "224:72", "97:99"}) {
        const std::optional<KeyEvent> key = KeyByName(name);
        ASSERT_TRUE(key) << name;
        // Compares keys and not names, because one key can have several names. The pair 97:99 is
        // the letter a with a scan code other than its usual 30, so a name made from the character
        // alone would read back as a different key.
        EXPECT_EQ(KeyByName(KeyName(*key)), key) << name;
    }
    // Steps of 97 sample the whole day in about 16000 rounds. A tick lasts about 0.055 seconds, so
    // hundredths of a second are fine enough to tell neighbouring ticks apart.
    for (std::uint32_t tick = 0; tick < kTicksPerDay; tick += 97)
        ASSERT_EQ(ParseClock(ClockText(tick)), tick) << tick;
    // The steps above can miss the end of the day, where the cap in ParseClock lies close by, so
    // its last two ticks are tried on their own.
    for (std::uint32_t tick : {kTicksPerDay - 2, kTicksPerDay - 1})
        EXPECT_EQ(ParseClock(ClockText(tick)), tick) << tick;
}

}  // namespace
}  // namespace veldoria
