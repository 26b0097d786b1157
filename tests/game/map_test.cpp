// The island's fixed data and the map's drawing conventions: who borders
// whom, the two city lists, the faction panel's counts and number texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/map.h"
#include "tests/game/scenario.h"

namespace veldoria::test {
namespace {

TEST(Neighbours, TableOfPairs) {
    struct Case {
        int a, b, expected;
    };
    for (auto [a, b, expected] : {Case{5, 40, 1},
                                  {40, 5, 1},
                                  {34, 40, 1},
                                  {2, 43, 1},
                                  {7, 8, 0},
                                  {26, 24, 0},
                                  {12, 12, 0},
                                  {0, 1, 0},
                                  {1, 0, 0},
                                  {44, 43, 0},
                                  {-1, 2, 0}})
        EXPECT_EQ(AreNeighbours(a, b), expected) << a << "-" << b;
}

TEST(CityLists, AreUsedAsListedNotDerived) {
    const auto inner = [](int c) {
        return std::find(InnerCities.begin(), InnerCities.end(), c) != InnerCities.end();
    };
    EXPECT_TRUE(inner(26));
    EXPECT_TRUE(IsFrontierCity(26));
    EXPECT_FALSE(inner(34));
    EXPECT_FALSE(IsFrontierCity(34));
}

// The count cells of a panel row, read back: "10", "9", ...
std::string PanelCount(const TestGame& t, int faction) {
    return ReadTextAt(t.game.display.screen(), kPanelCountX, kPanelRowY[faction], 3);
}

TEST(FactionPanel, CountsEveryOwnerAndOnlyFactionColours) {
    TestGame t;
    for (int c = 1; c <= kCities; ++c) t.SetCity(c, FactionColour[c % 4 + 1], 1);
    DrawFactionPanel(t.game);
    // 43 cities dealt round the four factions: 11, 11, 11 and 10.
    const char* const full[] = {"", "10", "11", "11", "11"};
    for (int f = 1; f <= kFactions; ++f) {
        EXPECT_EQ(PanelCount(t, f), full[f]) << f;
        EXPECT_EQ(ReadTextAt(t.game.display.screen(), kPanelNameX, kPanelRowY[f],
                             static_cast<int>(std::string(FactionName[f]).size())),
                  FactionName[f]);
    }
    // An owner point of a colour that is no faction's counts for nobody, and a
    // one-digit count leaves no trace of the two-digit one drawn before.
    PaintCity(t.game, 4, 6);  // an Olympian city
    DrawFactionPanel(t.game);
    EXPECT_EQ(PanelCount(t, 1), "9");
    const Display& display = t.game.display;
    for (int y = kPanelRowY[1]; y < kPanelRowY[1] + 8; ++y)
        for (int x = kPanelCountX + 8; x < kPanelCountX + 16; ++x)
            ASSERT_EQ(display.PIXEL(x, y), 15) << x << "," << y;
    for (int f = 2; f <= kFactions; ++f) EXPECT_EQ(PanelCount(t, f), full[f]) << f;
}

TEST(NumberTexts, StripAndTheTwoNumberForms) {
    struct Case {
        std::string text, stripped;
    };
    for (const auto& [text, stripped] : {Case{"  12  ", "12"},
                                         {"", ""},
                                         {"   ", ""},
                                         {"\t7\r\n", "7"},
                                         {" 3 * ", "3 *"},
                                         {"\x7f", "\x7f"}})
        EXPECT_EQ(STRIP(text), stripped) << '"' << text << '"';
    EXPECT_EQ(NumberText(9999), "9999");
    EXPECT_EQ(NumberText(-5), "-5");
    EXPECT_EQ(SignedText(12), " 12");
    EXPECT_EQ(SignedText(0), " 0");
    EXPECT_EQ(SignedText(-3), "-3");
}

}  // namespace
}  // namespace veldoria::test
