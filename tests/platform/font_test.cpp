#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/font.h"
#include "tests/support/command.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

struct FontCase {
    const char* name;
    const Font& font;
    int height;
};

std::vector<FontCase> AllFonts() {
    return {{"Font8", Font8(), 8}, {"Font14", Font14(), 14}, {"Font16", Font16(), 16}};
}

int SetPixels(std::span<const std::uint8_t> glyph) {
    int n = 0;
    for (std::uint8_t row : glyph) n += std::popcount(row);
    return n;
}

TEST(Fonts, TablesHoldAllGlyphsOfTheirHeight) {
    for (const auto& [name, font, height] : AllFonts()) {
        EXPECT_EQ(font.height, height) << name;
        EXPECT_EQ(font.rows.size(), static_cast<std::size_t>(256) * height) << name;
        EXPECT_EQ(font.Glyph(255).size(), static_cast<std::size_t>(height)) << name;
    }
}

TEST(Fonts, BlocksBlankAndLetters) {
    for (const auto& [name, font, height] : AllFonts()) {
        // 219 is the full block, 32 the blank.
        EXPECT_EQ(SetPixels(font.Glyph(219)), 8 * height) << name;
        EXPECT_EQ(SetPixels(font.Glyph(32)), 0) << name;
        // 254, the speed gauge's small square: a solid block of whole rows
        // of equal width, smaller than the cell.
        const auto square = font.Glyph(254);
        int rows = 0;
        std::uint8_t shape = 0;
        for (std::uint8_t row : square) {
            if (row == 0) continue;
            if (rows == 0) shape = row;
            EXPECT_EQ(row, shape) << name << ": rows of 254 differ";
            ++rows;
        }
        EXPECT_GE(rows, 3) << name;
        EXPECT_LT(rows, height) << name;
        EXPECT_GE(std::popcount(shape), 3) << name;
        EXPECT_LT(std::popcount(shape), 8) << name;
        // The set bits of the square are one solid run.
        const unsigned run = shape >> std::countr_zero(shape);
        EXPECT_EQ(run & (run + 1), 0u) << name;
    }
}

TEST(Fonts, LetterAHasCrossbarAndTwoLegs) {
    for (const auto& [name, font, height] : AllFonts()) {
        const auto a = font.Glyph('A');
        // Some row, below the top third, is the bar: at least five pixels in
        // a row; the last row with ink has two separate strokes.
        bool bar = false;
        int lastInk = -1;
        for (int r = 0; r < height; ++r) {
            if (std::popcount(a[r]) >= 5 && r > height / 4) bar = true;
            if (a[r] != 0) lastInk = r;
        }
        ASSERT_GE(lastInk, 0) << name;
        EXPECT_TRUE(bar) << name;
        const unsigned legs = a[lastInk];
        const int strokes = std::popcount(legs & ~(legs >> 1));
        EXPECT_EQ(strokes, 2) << name << ": bottom row " << legs;
        // 'A' and 'B' are different glyphs.
        EXPECT_NE(SetPixels(a), 0);
        EXPECT_FALSE(std::equal(a.begin(), a.end(), font.Glyph('B').begin())) << name;
    }
}

TEST(Fonts, PictogramsAndLineCharactersAreDrawn) {
    // The smiling face, the house and the box-drawing and Greek characters
    // come from outside ASCII in the source fonts; each must have ink.
    for (const auto& [name, font, height] : AllFonts())
        for (int code : {1, 2, 3, 127, 176, 179, 196, 201, 224, 227, 251})
            EXPECT_GT(SetPixels(font.Glyph(static_cast<std::uint8_t>(code))), 0)
                << name << " code " << code;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Fonts, RegeneratingGivesTheCommittedTables) {
    // fontgen needs FreeType and Debian's fonts-pc: it is built on Debian only.
    const std::filesystem::path tool = test::BuiltProgram("tools/fontgen/fontgen");
    const std::filesystem::path fonts = "/usr/share/fonts/pc";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "fontgen not built";
    if (!std::filesystem::exists(fonts / "Px_IBM_EGA8.ttf")) GTEST_SKIP() << "fonts-pc missing";
    test::TempDir dir;
    const std::filesystem::path out = dir.path() / "font_data.cpp";
    ASSERT_EQ(test::RunProgram(tool, {fonts.string(), out.string()}), 0);
    const std::string committed =
        ReadAll(std::filesystem::path(VELDORIA_SOURCE_DIR) / "platform" / "font_data.cpp");
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(ReadAll(out) == committed) << "platform/font_data.cpp differs from fontgen output";
}

}  // namespace
}  // namespace veldoria
