// The chronicle's file: what is written is read back the same, a damaged
// file is refused whole, a file of the first version still reads, and a
// long game stays within its budget.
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

// The same turn with each city's armies: 9 in each city, every figure
// agreeing.
ChronicleTurn WithArmies(ChronicleTurn turn) {
    turn.armiesKnown = true;
    for (int f = 1; f <= kFactions; ++f) turn.figures[f].armies = 0;
    for (int c = 1; c <= kCities; ++c) {
        turn.armies[c] = 9;
        turn.figures[turn.owners[c]].armies += 9;
    }
    return turn;
}

Chronicle Sample() {
    Chronicle chronicle;
    chronicle.savedGame = 0x0123456789abcdefULL;
    chronicle.continued = true;
    chronicle.level = 3;
    chronicle.people[4] = true;
    for (int t = 1; t <= 5; ++t) {
        ChronicleTurn turn = TurnOf(t, 10 + t, t * 7);
        turn.ticks = t * 100;
        turn.armiesLost = t;
        chronicle.Add(t == 3 ? WithArmies(turn) : turn);
    }
    chronicle.events.push_back({3, 2, 4, {{12, 40, 20}, {13, 1, 1}, {14, 7, 4}, {15, 9, 4}}});
    // The Titans took city 7 from the Olympians in turn 4: 30 fell.
    chronicle.biggestBattle = ChronicleBattle{4, 1, 4, 1, 7, 25, 9, 14, 0, true};
    return chronicle;
}

TEST(ChronicleFile, ReadsBackWhatItWrote) {
    const Chronicle chronicle = Sample();
    const std::optional<Chronicle> back = ParseChronicle(FormatChronicle(chronicle));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, chronicle);
    // No turn was dropped here and the first is turn 1, so this answer has to come from the marks
    // set in Sample and read back from the file.
    EXPECT_TRUE(back->EarlierUnknown());
    EXPECT_EQ(ParseChronicle(FormatChronicle(Chronicle{}))->turns.size(), 0u);
}

TEST(ChronicleFile, RefusesADamagedFileWhole) {
    const std::string good = FormatChronicle(Sample());
    const std::size_t firstTurn = good.find("\n1 1 ") + 1;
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
        {"another header", replaced("CHRONICLE 3", "CHRONICLE 4")},
        {"no battle line", replaced("battle 4 1 4 1 7 25 9 14 0 1\n", "")},
        {"a battle in a turn to come", replaced("battle 4 1", "battle 6 1")},
        {"a battle in a round to come", replaced("battle 4 1", "battle 4 3")},
        {"a battle of one faction", replaced("battle 4 1 4 1", "battle 4 1 4 4")},
        {"a battle of city 44", replaced("4 1 7 25", "4 1 44 25")},
        {"a battle's armies growing", replaced("7 25 9 14 0", "7 25 26 14 0")},
        {"a battle in which none fell", replaced("7 25 9 14 0 1", "7 9 9 0 0 1")},
        {"a city taken with armies left", replaced("14 0 1\n", "14 2 1\n")},
        {"a battle cut short", replaced("25 9 14 0 1\n", "25 9 14\n")},
        {"a level 9", replaced("level 3", "level 9")},
        {"people without the Olympians", replaced("people olympians,titans", "people titans")},
        {"a person twice", replaced("people olympians,titans", "people olympians,olympians")},
        {"a person unknown", replaced("people olympians,titans", "people olympians,nobody")},
        {"won by nobody", replaced("ending playing 0", "ending won 0")},
        {"a winner of a game going on", replaced("ending playing 0", "ending playing 2")},
        {"an ending unknown", replaced("ending playing 0", "ending paused 0")},
        {"an event in a turn not kept", replaced("\n3 2 4 4 ", "\n9 2 4 4 ")},
        {"an event of kind 5", replaced("\n3 2 4 4 ", "\n3 5 4 4 ")},
        {"an event of no city", replaced("\n3 2 4 4 12 40 20 13 1 1 14 7 4 15 9 4", "\n3 2 4 0")},
        {"an event city 44", replaced(" 12 40 20 ", " 44 40 20 ")},
        {"more events said than kept", replaced("events 1", "events 2")},
        {"city armies disagree", replaced(" 9 9 9 9", " 9 9 9 8")},
        {"a round going back", replaced("\n1 1 ", "\n1 2 ")},
        {"short mark", replaced("saved 0123456789abcdef", "saved 0123")},
        {"mark not hex", replaced("saved 0123456789abcdef", "saved 0123456789abcdeg")},
        {"more turns said than kept", replaced("turns 5", "turns 6")},
        {"fewer turns said than kept", replaced("turns 5", "turns 4")},
        {"too many turns", replaced("turns 5", "turns 99999999")},
        {"cut in a line", good.substr(0, good.size() - 9)},
        {"no last line end", good.substr(0, good.size() - 1)},
        {"a faction 5", good.substr(0, firstTurn) + "1 1 5" + good.substr(firstTurn + 5)},
        {"a turn twice", replaced("\n2 1 ", "\n1 1 ")},
        {"owner 7", replaced(" 1111111111", " 7111111111")},
        {"cities disagree with owners", replaced(" 1111111111", " 4111111111")},
        {"armies beyond 43 x 9999", replaced(" 7 8 ", " 9999999 8 ")},
        {"a negative figure", replaced(" 7 8 ", " -7 8 ")},
        {"a word for a number", replaced(" 7 8 ", " seven 8 ")},
        {"a figure too many", replaced("\n2 1 ", " 1\n2 1 ")},
        {"text after the last event", good + "6\n"},
    };
    ASSERT_TRUE(ParseChronicle(good).has_value());
    for (const Case& c : cases) EXPECT_FALSE(ParseChronicle(c.text).has_value()) << c.what;
}

// A game of 1,000 rounds, 4,000 faction turns, with every figure and every
// city's armies as wide as they can be: the file and the record in memory
// stay under 2 MB each, and the longest record the game keeps within the
// file's limit.
TEST(ChronicleFile, AThousandRoundGameTakesAtMostTwoMegabytes) {
    Chronicle chronicle;
    for (int t = 1; t <= 4000; ++t) {
        ChronicleTurn turn = TurnOf(100000 + t, 21, 0);
        turn.armiesKnown = true;
        for (int f = 1; f <= kFactions; ++f) turn.figures[f].armies = 0;
        for (int c = 1; c <= kCities; ++c) {
            turn.armies[c] = kMaxArmies;
            turn.figures[turn.owners[c]].armies += kMaxArmies;
        }
        turn.ticks = 999'999'999;
        turn.armiesLost = 99999;
        chronicle.Add(turn);
        if (t % 30 == 0)
            chronicle.events.push_back(
                {turn.turn, 4, 1, std::vector<StruckCity>(kStruckLimit, {43, 9999, 9999})});
    }
    const std::string text = FormatChronicle(chronicle);
    EXPECT_LE(text.size(), 2'000'000u);
    EXPECT_LE(text.size() / 4000 * kChronicleTurnLimit, kChronicleFileLimit);
    EXPECT_LE(chronicle.turns.size() * sizeof(ChronicleTurn), 2'000'000u);
    EXPECT_EQ(ParseChronicle(text), chronicle);
}

// A record the first version wrote (no round, time, losses or city armies,
// nobody named) still reads: its rounds counted from its first turn, the
// rest unknown, and it goes on in the new form.
TEST(ChronicleFile, ReadsARecordOfTheFirstVersion) {
    std::string text = "VELDORIA CHRONICLE 1\nsaved 00000000000000ab\ncontinued 0\nturns 6\n";
    // Turns of the Argonauts, Titans, Olympians, Calydonians, Argonauts, then
    // the Olympians once the Titans and Calydonians are out.
    for (const auto& [number, faction] :
         {std::pair{1, 3}, {2, 4}, {3, 1}, {4, 2}, {5, 3}, {6, 1}}) {
        text += std::to_string(number) + ' ' + std::to_string(faction) + ' ' +
                std::string(kCities, '1') + " 43 50 8 1 0 0 0 0";
        for (int f = 2; f <= kFactions; ++f) text += " 0 0 0 0 0 0 0 0";
        text += '\n';
    }
    const std::optional<Chronicle> read = ParseChronicleOf(text, 0xab);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->level, 0);
    EXPECT_EQ(read->opener, 3);
    std::vector<int> rounds;
    for (const ChronicleTurn& turn : read->turns) {
        rounds.push_back(turn.round);
        EXPECT_FALSE(turn.armiesKnown);
    }
    EXPECT_EQ(rounds, (std::vector<int>{1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(ParseChronicle(FormatChronicle(*read)), read);
    // A file that holds a record of each version finds either by its mark.
    Chronicle newer = Sample();
    newer.savedGame = 0xcd;
    const std::string both = FormatChronicle(newer) + text;
    EXPECT_EQ(ParseChronicleOf(both, 0xab), read);
    EXPECT_EQ(ParseChronicleOf(both, 0xcd), newer);
}

// A record of the second version (no battle kept) reads as it was written,
// the biggest battle unknown, beside one of this version in the same file.
TEST(ChronicleFile, ReadsARecordOfTheSecondVersion) {
    Chronicle sample = Sample();
    sample.savedGame = 0xab;
    std::string text = FormatChronicle(sample);
    const std::string battle = "battle 4 1 4 1 7 25 9 14 0 1\n";
    ASSERT_NE(text.find(battle), std::string::npos);
    text.erase(text.find(battle), battle.size());
    text.replace(0, 20, "VELDORIA CHRONICLE 2");
    const std::optional<Chronicle> read = ParseChronicleOf(text, 0xab);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->biggestBattle.has_value());
    Chronicle expected = sample;
    expected.biggestBattle.reset();
    EXPECT_EQ(read, expected);
    EXPECT_EQ(ParseChronicle(FormatChronicle(*read)), read);
    Chronicle newer = Sample();
    newer.savedGame = 0xcd;
    const std::string both = FormatChronicle(newer) + text;
    EXPECT_EQ(ParseChronicleOf(both, 0xab), read);
    EXPECT_EQ(ParseChronicleOf(both, 0xcd), newer);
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
    // The columns added since follow the owners: round, seconds, losses,
    // the event, each city's armies, who played, level, winner, ending.
    EXPECT_NE(header.find(",owner_43,round,seconds,armies_lost,event,event_cities,armies_1,"),
              std::string::npos);
    EXPECT_NE(header.find(",armies_43,person_olympians,person_calydonians,person_argonauts,"
                          "person_titans,level,winner,ending"),
              std::string::npos);
    // Turn 3 (round 1, 300 ticks: 16 s) was struck by an earthquake and
    // kept every city's armies; turn 2 kept none.  The Olympians and the
    // Titans were played by people, at level 3, and the game goes on.
    EXPECT_NE(csv.find(",titans,1,16,3,earthquake,12:40>20 13:1>1 14:7>4 15:9>4,9,9,"),
              std::string::npos);
    EXPECT_NE(csv.find(",titans,1,10,2,,," + std::string(42, ',') + ",1,0,0,1,3,,playing\r\n"),
              std::string::npos);
    Chronicle won = Sample();
    won.ending = ChronicleEnding::Won;
    won.winner = 2;
    const std::string wonCsv = ChronicleCsv(won);
    EXPECT_EQ(wonCsv.substr(wonCsv.size() - 28), ",1,0,0,1,3,calydonians,won\r\n");
}

}  // namespace
}  // namespace veldoria
