/*
 * Pins down the text format in which numbers are stored, from both sides. AppendNumberLine adds
 * one CR LF line to a string, with each number starting a 14-column zone, and NumberReader takes
 * 16-bit numbers back one at a time until the text ends or something in it is not a number. The
 * reader accepts more layouts than the writer makes, but it never skips bad text.
 */
#include "platform/number_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldoria {
namespace {

std::string Line(std::initializer_list<int> values) {
    std::string out;
    AppendNumberLine(out, values);
    return out;
}

// A number takes a blank or a minus sign, its digits and one blank, and is then padded to 14
// columns if another follows. " 3 " is three characters and gets 11 blanks, " 1000 " is six and
// gets 8.
TEST(NumberLines, WriteSignDigitsBlankAndPrintZones) {
    // The line is written as the case is built: a list of values does not
    // outlive the expression that holds it.
    struct Case {
        std::string written;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {Line({0}), " 0 \r\n"},
        {Line({3}), " 3 \r\n"},
        {Line({-7}), "-7 \r\n"},
        {Line({3, 12}), " 3 " + std::string(11, ' ') + " 12 \r\n"},
        {Line({1, 5}), " 1 " + std::string(11, ' ') + " 5 \r\n"},
        {Line({1000, 5}), " 1000 " + std::string(8, ' ') + " 5 \r\n"},
        // The widest number of all still leaves two blanks of its zone.
        {Line({-1234567890, 5}), "-1234567890 " + std::string(2, ' ') + " 5 \r\n"},
        {Line({2, 12}), " 2 " + std::string(11, ' ') + " 12 \r\n"},
        {Line({-32768, -1}), "-32768 " + std::string(7, ' ') + "-1 \r\n"},
        {Line({1, 2, 3}), " 1 " + std::string(11, ' ') + " 2 " + std::string(11, ' ') + " 3 \r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
    // One full zone of 14 plus the three characters of " 5 " make 17, and CR LF adds two.
    EXPECT_EQ(Line({1, 5}).size(), 17u + 2);
    // The second number's sign stands in the fifteenth character.
    EXPECT_EQ(Line({3, 12})[14], ' ');
    EXPECT_EQ(Line({3, 12}).substr(15, 2), "12");
}

// Padding is counted from the start of the new line. Counting from the start of the string, which
// already holds 19 characters, would misplace the second number.
TEST(NumberLines, AppendKeepsEarlierLinesAndCountsColumnsPerLine) {
    std::string out;
    AppendNumberLine(out, {1000, 5});
    AppendNumberLine(out, {1, 5});
    EXPECT_EQ(
        out, " 1000 " + std::string(8, ' ') + " 5 \r\n" + " 1 " + std::string(11, ' ') + " 5 \r\n");
}

TEST(NumberReader, EightLinesOfTwoNumbersReadBackInOrder) {
    const std::vector<int> values = {0, 0, 3, 1, 12, 9, 100, 250, 1000, 5, 32767, 0, 7, 7, 9999, 1};
    std::string file;
    for (std::size_t i = 0; i < values.size(); i += 2)
        AppendNumberLine(file, {values[i], values[i + 1]});
    NumberReader reader(file);
    for (int expected : values) EXPECT_EQ(reader.Next(), expected);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.Next(), std::nullopt);
}

// Each text spells the same six numbers. Blanks around a comma belong to that one separator, a
// lone CR or LF separates too, and a leading plus is allowed.
TEST(NumberReader, BlanksCommasAndLineEndsAllSeparate) {
    const std::vector<std::int16_t> expected = {3, 5, 2, 12, -4, 7};
    for (std::string_view text : {" 3 \r\n 5 \r\n 2 "
                                  "            "
                                  " 12 \r\n-4 \r\n 7 \r\n",
                                  "3 5 2 12 -4 7", "3,5,2,12,-4,7\r\n", "3\n5\r\n2 , 12\n\n-4,+7  ",
                                  "   3,5\r\n2,12 -4\r7"}) {
        NumberReader reader(text);
        for (std::int16_t value : expected) EXPECT_EQ(reader.Next(), value) << text;
        EXPECT_TRUE(reader.AtEnd()) << text;
    }
}

// Values outside -32768 to 32767 fail instead of wrapping, and an empty field between two commas
// fails instead of reading as 0.
TEST(NumberReader, WhatIsNotASixteenBitNumberFails) {
    // Each text holds 1 and then something that must not read as a number.
    for (std::string_view text :
         {"1 x", "1 2x", "1 3.5", "1 32768", "1 -32769", "1 99999999999999999999", "1 -", "1 +",
          "1,,2", "1 ,,2", "1 \x1a", "1 --2", "1 0x10", "1 2-"}) {
        NumberReader reader(text);
        ASSERT_EQ(reader.Next(), 1) << text;
        EXPECT_EQ(reader.Next(), std::nullopt) << text;
        // The failure stays: nothing after it is read as a made-up value.
        EXPECT_EQ(reader.Next(), std::nullopt) << text;
        // This separates bad text from a proper end: both give no number, but only the latter sets
        // AtEnd.
        EXPECT_FALSE(reader.AtEnd()) << text;
    }
}

TEST(NumberReader, EmptyAndShortFilesGiveNoNumber) {
    for (std::string_view text : {"", "   ", "\r\n\r\n", ",", " , "}) {
        NumberReader reader(text);
        EXPECT_EQ(reader.Next(), std::nullopt) << text;
    }
    NumberReader one(" 5 \r\n");
    EXPECT_EQ(one.Next(), 5);
    EXPECT_TRUE(one.AtEnd());
    EXPECT_EQ(one.Next(), std::nullopt);
    // Both ends of the 16-bit range are accepted, as are a negative zero and leading zeros.
    NumberReader limits("32767 -32768 -0 007");
    EXPECT_EQ(limits.Next(), 32767);
    EXPECT_EQ(limits.Next(), -32768);
    EXPECT_EQ(limits.Next(), 0);
    EXPECT_EQ(limits.Next(), 7);
}

}  // namespace
}  // namespace veldoria
