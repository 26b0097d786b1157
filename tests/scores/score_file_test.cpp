// The score table's bytes, the scoreboard's row texts and the booking of a
// game, as pure functions.
#include "scores/score_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture.h"

namespace veldoria {
namespace {

using test::Blanks;

// Every text is seven characters wide: a number field of five, left-aligned and padded, then a
// blank and the percent sign. Digits are cut, not rounded, and 1 win in 10000 games is exactly
// 0.01, while 1 in 10001 falls below it and takes the "<" form.
TEST(Percentage, TextOfEveryKindOfShare) {
    struct Case {
        int won, lost;
        const char* text;
    };
    for (auto [won, lost, text] : {
             Case{2, 1, "66.66 %"},         // 200 / 3, cut to five characters
             Case{1, 199, ".5    %"},       // no zero before the point
             Case{0, 5, "0     %"},         // no wins
             Case{0, 0, "0     %"},         // no games at all
             Case{4, 0, "100   %"},         // no losses
             Case{3, 1, "75    %"},         // padded to five
             Case{1, 2, "33.33 %"},         //
             Case{1, 9999, ".01   %"},      // exactly 0.01 still has its digits
             Case{1, 10000, "<.01  %"},     // below 0.01
             Case{1, 32767, "<.01  %"},     // the smallest share the counts allow
             Case{32767, 32767, "50    %"}  // sums beyond 16 bits do not wrap
         })
        EXPECT_EQ(PercentageText(won, lost), text) << won << " won, " << lost << " lost";
}

// The counts stand left-aligned in fields of three characters, so a fourth digit pushes the
// columns after it one place to the right.
TEST(ScoreRow, LevelCountsAndPercentageInTheirColumns) {
    EXPECT_EQ(ScoreRowText(3, 1, 0),
              "  3" + Blanks(8) + "1  " + Blanks(6) + "0  " + Blanks(8) + "100   %");
    // Level 8 is shown as a question mark instead of its digit. 12 wins in 16 games make the 75.
    EXPECT_EQ(ScoreRowText(8, 12, 4),
              "  ?" + Blanks(8) + "12 " + Blanks(6) + "4  " + Blanks(8) + "75    %");
    // Counts longer than three digits are not cut.
    EXPECT_EQ(ScoreRowText(1, 1234, 0),
              "  1" + Blanks(8) + "1234" + Blanks(6) + "0  " + Blanks(8) + "100   %");
}

TEST(ScoreFile, FreshTableIsEightLinesOfTwoZeros) {
    std::string zeros;
    // One line is 2 + 13 + 2 characters and the line end, 19 bytes in all. The damage cases below
    // cut and join at multiples of this length.
    for (int i = 0; i < 8; ++i) zeros += " 0" + Blanks(13) + "0 \r\n";
    EXPECT_EQ(FormatScoreFile(ScoreTable{}), zeros);
}

// The losses field opens with a blank at index 14 and its digits follow. " 3" needs 12 blanks to
// get there and " 1000" needs 9, so a longer win count does not move the losses.
TEST(ScoreFile, LossesStartAtTheFifteenthCharacter) {
    ScoreTable table;
    table.Won[1] = 3;
    table.Lost[1] = 12;
    table.Won[2] = 1000;
    table.Lost[2] = 5;
    const std::string bytes = FormatScoreFile(table);
    EXPECT_EQ(bytes.substr(0, 20), " 3" + Blanks(13) + "12 \r\n");
    EXPECT_EQ(bytes.substr(20, 19), " 1000" + Blanks(9) + " 5 \r\n");
}

TEST(ScoreFile, ReadsBackWhatItWrites) {
    ScoreTable table;
    for (int level = 1; level <= 8; ++level) {
        table.Won[level] = static_cast<std::int16_t>(level * 7);
        // 32767 is the largest count a 16-bit field holds. The other values differ from each
        // other, so swapped levels or columns would break the equality.
        table.Lost[level] = static_cast<std::int16_t>(level == 8 ? 32767 : level * 100);
    }
    EXPECT_EQ(ParseScoreFile(FormatScoreFile(table)), table);
}

// Line ends carry no meaning of their own: the numbers are taken in sequence, wins before losses
// for each level, so the 15th and 16th belong to level 8.
TEST(ScoreFile, CommasAndSingleBlanksReadTheSame) {
    auto blanks = ParseScoreFile("1 2\r\n3 4\r\n5 6\r\n7 8\r\n9 10\r\n11 12\r\n13 14\r\n15 16\r\n");
    auto commas = ParseScoreFile("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    // This has to be an ASSERT, since the lines below look into the optional.
    ASSERT_TRUE(blanks.has_value());
    EXPECT_EQ(blanks, commas);
    EXPECT_EQ(blanks->Won[8], 15);
    EXPECT_EQ(blanks->Lost[8], 16);
}

// The offsets follow from the 19-byte lines of a fresh table: dropping 19 bytes removes the last
// line, dropping 4 removes only its "0 " and line end, and 38 to 57 is the third line. An empty
// file is refused as well, not read as a table of zeros.
TEST(ScoreFile, DamageIsRefusedNotGuessed) {
    const std::string good = FormatScoreFile(ScoreTable{});
    struct Case {
        const char* what;
        std::string bytes;
    };
    for (const auto& [what, bytes] : {
             Case{"empty", ""},
             Case{"only blank lines", "\r\n\r\n"},
             Case{"seven lines", good.substr(0, good.size() - 19)},
             Case{"one number short", good.substr(0, good.size() - 4)},
             Case{"text", "abc"},
             Case{"a word among numbers", " 0  x \r\n" + good.substr(19)},
             Case{"a negative count", "-1 0\r\n" + good.substr(19)},
             Case{"negative losses", good.substr(0, 38) + " 0  -3 \r\n" + good.substr(57)},
             Case{"too large for a count", "40000 0\r\n" + good.substr(19)},
             Case{"a ninth line", good + " 1 2 \r\n"},
         })
        EXPECT_FALSE(ParseScoreFile(bytes).has_value()) << what;
}

TEST(AddResult, BooksOneGameAndNeverWraps) {
    ScoreTable table;
    AddResult(table, 3, true);
    AddResult(table, 8, false);
    EXPECT_EQ(table.Won[3], 1);
    EXPECT_EQ(table.Lost[8], 1);

    // A full count stays where it is. Wrapping would make it negative, and the parser refuses
    // negative counts.
    table.Won[5] = 32767;
    AddResult(table, 5, true);
    EXPECT_EQ(table.Won[5], 32767);

    // Levels run from 1 to 8, and a result for a level on either side of that range leaves the
    // whole table as it was.
    const ScoreTable before = table;
    AddResult(table, 0, true);
    AddResult(table, 9, false);
    EXPECT_EQ(table, before);
}

}  // namespace
}  // namespace veldoria
