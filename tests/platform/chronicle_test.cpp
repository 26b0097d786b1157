// The chronicle's file: what is written is read back the same, a damaged
// file is refused whole, and a long game stays within its budget.
#include "platform/chronicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace veldoria {
namespace {

// A turn whose figures agree with its owners: the first `olympians` cities
// are the Olympians', the rest the Titans'.
ChronicleTurn TurnOf(int number, int olympians, std::int32_t fill) {
    ChronicleTurn turn;
    turn.turn = number;
    turn.faction = 1 + number % 4;
    for (int c = 1; c <= kCities; ++c) turn.owners[c] = c <= olympians ? 1 : 4;
    for (int f = 1; f <= kFactions; ++f) {
        FactionFigures& figures = turn.figures[f];
        figures = {
            0, fill, 8, fill % 100000, fill % 100000, fill % 100000, fill % 100000, fill % 100000};
        figures.armies = std::min(fill, 43 * 9999);
    }
    turn.figures[1].cities = olympians;
    turn.figures[4].cities = kCities - olympians;
    return turn;
}

Chronicle Sample() {
    Chronicle chronicle;
    chronicle.savedGame = 0x0123456789abcdefULL;
    chronicle.continued = true;
    for (int t = 1; t <= 5; ++t) chronicle.Add(TurnOf(t, 10 + t, t * 7));
    return chronicle;
}

TEST(ChronicleFile, ReadsBackWhatItWrote) {
    const Chronicle chronicle = Sample();
    const std::optional<Chronicle> back = ParseChronicle(FormatChronicle(chronicle));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, chronicle);
    EXPECT_TRUE(back->EarlierUnknown());
    EXPECT_EQ(ParseChronicle(FormatChronicle(Chronicle{}))->turns.size(), 0u);
}

TEST(ChronicleFile, RefusesADamagedFileWhole) {
    const std::string good = FormatChronicle(Sample());
    const std::size_t firstTurn = good.find("\n1 ") + 1;
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"another header", replaced("CHRONICLE 1", "CHRONICLE 2")},
        {"short mark", replaced("saved 0123456789abcdef", "saved 0123")},
        {"mark not hex", replaced("saved 0123456789abcdef", "saved 0123456789abcdeg")},
        {"more turns said than kept", replaced("turns 5", "turns 6")},
        {"fewer turns said than kept", replaced("turns 5", "turns 4")},
        {"too many turns", replaced("turns 5", "turns 99999999")},
        {"cut in a line", good.substr(0, good.size() - 9)},
        {"no last line end", good.substr(0, good.size() - 1)},
        {"a faction 5", good.substr(0, firstTurn) + "1 5" + good.substr(firstTurn + 3)},
        {"a turn twice", replaced("\n2 ", "\n1 ")},
        {"owner 7", replaced(" 1111111111", " 7111111111")},
        {"cities disagree with owners", replaced(" 1111111111", " 4111111111")},
        {"armies beyond 43 x 9999", replaced(" 7 8 ", " 9999999 8 ")},
        {"a negative figure", replaced(" 7 8 ", " -7 8 ")},
        {"a word for a number", replaced(" 7 8 ", " seven 8 ")},
        {"a figure too many", replaced("\n2 ", " 1\n2 ")},
        {"text after the last turn", good + "6\n"},
    };
    ASSERT_TRUE(ParseChronicle(good).has_value());
    for (const Case& c : cases) EXPECT_FALSE(ParseChronicle(c.text).has_value()) << c.what;
}

// A game of 1,000 rounds, 4,000 faction turns, with every figure as wide as
// it can be: the file and the record in memory stay under 1 MB each.
TEST(ChronicleFile, AThousandRoundGameTakesAtMostOneMegabyte) {
    Chronicle chronicle;
    for (int t = 1; t <= 4000; ++t) chronicle.Add(TurnOf(100000 + t, 21, 43 * 9999));
    const std::string text = FormatChronicle(chronicle);
    EXPECT_LE(text.size(), 1'000'000u);
    EXPECT_LE(chronicle.turns.size() * sizeof(ChronicleTurn), 1'000'000u);
    EXPECT_EQ(ParseChronicle(text), chronicle);
}

TEST(ChronicleFile, KeepsTheLatestTurnsAndSaysWhereItStarts) {
    Chronicle chronicle;
    for (int t = 1; t <= static_cast<int>(kChronicleTurnLimit) + 3; ++t) {
        chronicle.Add(TurnOf(t, 1, 1));
        // Never one turn more than a file may hold: one more is read back.
        ASSERT_LE(chronicle.turns.size(), kChronicleTurnLimit) << "after turn " << t;
        if (t == static_cast<int>(kChronicleTurnLimit) + 1) {
            EXPECT_EQ(ParseChronicle(FormatChronicle(chronicle)), chronicle);
        }
    }
    ASSERT_LE(chronicle.turns.size(), kChronicleTurnLimit);
    ASSERT_GE(chronicle.turns.size(), kChronicleTurnLimit * 9 / 10);
    const int last = static_cast<int>(kChronicleTurnLimit) + 3;
    EXPECT_EQ(chronicle.turns.back().turn, last);
    // The turns kept are the latest, in order, without a gap.
    EXPECT_EQ(chronicle.turns.front().turn, last + 1 - static_cast<int>(chronicle.turns.size()));
    EXPECT_TRUE(chronicle.EarlierUnknown());
    EXPECT_FALSE(Sample().turns.empty());
    Chronicle fresh;
    fresh.Add(TurnOf(1, 1, 1));
    EXPECT_FALSE(fresh.EarlierUnknown());
}

// The mark of a saved game is FNV-1a 64 of its bytes: a record kept beside
// a saved game by an earlier version must still be known as its own.
TEST(ChronicleFile, TheSavedGamesMarkIsFnv1a) {
    struct Case {
        const char* bytes;
        std::uint64_t mark;
    };
    for (const Case& c : {Case{"", 0xcbf29ce484222325ULL}, Case{"a", 0xaf63dc4c8601ec8cULL},
                          Case{"foobar", 0x85944171f73967e8ULL}})
        EXPECT_EQ(HashBytes(c.bytes), c.mark) << '"' << c.bytes << '"';
}

TEST(ChronicleCsv, NamesEveryFigureOfEveryFaction) {
    const std::string csv = ChronicleCsv(Sample());
    const std::string header = csv.substr(0, csv.find("\r\n"));
    EXPECT_EQ(header.rfind("turn,faction,cities_olympians,armies_olympians,regions_olympians,"
                           "reinforcements_olympians,battles_fought_olympians,",
                           0),
              0u);
    for (const char* name : {",cities_titans,", ",battles_won_argonauts,",
                             ",cities_lost_calydonians,", ",owner_1,", ",owner_43"})
        EXPECT_NE(header.find(name), std::string::npos) << name;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6);
    // Turn 1 ended with the Calydonians: 11 Olympian cities, 32 Titan ones.
    EXPECT_NE(csv.find("\r\n1,calydonians,11,7,8,7,"), std::string::npos);
    EXPECT_NE(csv.find(",olympians,titans,"), std::string::npos);
}

}  // namespace
}  // namespace veldoria
