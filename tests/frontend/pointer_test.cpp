// What a click or tap gives: exactly the keys a player would type for what
// the game waits for.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "frontend/city_map.h"
#include "frontend/pointer.h"
#include "platform/input.h"
#include "tests/frontend/square_city.h"

namespace veldoria {
namespace {

using Kind = KeyWait::Kind;

using test::SquareCityMap;

// The click table: what a click gives for each kind of wait and place.
TEST(Pointer, ClicksGiveTheKeysAPlayerWouldType) {
    const CityMap map = SquareCityMap();
    const std::vector<KeyHint> hints = {{'Y', 300, 40, 8, 8}, {'\r', 300, 60, 64, 8}};
    const KeyWait city = Input::CityNumber();
    const KeyWait yesNo{Kind::Keys, "YN"};
    const KeyWait any{Kind::AnyKey, ""};
    const std::vector<KeyEvent> seventeen = {KeyFor('1'), KeyFor('7'), KeyFor('\r')};
    struct Case {
        const char* what;
        KeyWait wait;
        int x, y;
        std::vector<KeyEvent> keys;
    };
    const Case cases[] = {
        {"city asked, on the city", city, 110, 130, seventeen},
        {"city asked, on the sea", city, 50, 50, {}},
        {"city asked, on a hint it does not take", city, 302, 42, {}},
        {"keys asked, on the city", yesNo, 110, 130, {}},
        {"keys asked, on its hint", yesNo, 302, 42, {KeyFor('Y')}},
        {"any key, on the Enter hint", any, 350, 62, {KeyFor('\r')}},
        {"any key, on the city", any, 110, 130, {KeyFor('\r')}},
        {"any key, on the sea", any, 50, 50, {KeyFor('\r')}},
        {"any key, on a letter hint", any, 302, 42, {KeyFor('Y')}},
        {"nothing asked, on the city", KeyWait{}, 110, 130, {}},
        {"nothing asked, on a hint", KeyWait{}, 302, 42, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeysForClick(c.wait, hints, map, c.x, c.y), c.keys) << c.what;
    }
    EXPECT_EQ(KeyFor('\r'), (KeyEvent{13, 28}));
    EXPECT_EQ(KeyFor('a'), (KeyEvent{'a', 30}));
    EXPECT_EQ(KeyFor('#'), (KeyEvent{'#', 4}));
    EXPECT_EQ(KeyFor('0'), (KeyEvent{'0', 11}));
    EXPECT_EQ(KeyFor('\x1b'), (KeyEvent{27, 1}));
    EXPECT_EQ(KeyFor('\x01'), KeyEvent{});
}

// A hint takes the clicks around its glyph as far as its cell reaches: the
// level question's digits, a character apart and 8 pixels wide, drawn as
// the game draws "  1,2,3,4,5,6,7,?" in its box's fifth line and
// " 1=EASY  4=AVERAGE" in its seventh.
TEST(Pointer, AHintTakesTheClicksAroundItsGlyph) {
    std::vector<KeyHint> hints;
    const std::string_view digits = "1234567";
    for (std::size_t i = 0; i < digits.size(); ++i)
        hints.push_back({digits[i], 320 + 16 * static_cast<int>(i), 56, 8, 14});
    hints.push_back({'?', 432, 56, 8, 14});
    hints.push_back({'1', 312, 84, 8, 14});
    hints.push_back({'4', 376, 84, 8, 14});
    // Two hints three pixels apart, a city right beside a digit's hint, and
    // a digit's hint in the open sea.
    hints.push_back({'Y', 500, 200, 8, 14});
    hints.push_back({'N', 511, 200, 8, 14});
    hints.push_back({'5', 141, 110, 8, 14});
    hints.push_back({'8', 40, 300, 8, 14});
    const CityMap map = SquareCityMap();
    const KeyWait level{Kind::Keys, "1234567?"};
    const KeyWait yesNo{Kind::Keys, "YN"};
    const KeyWait onlyN{Kind::Keys, "N"};
    const KeyWait city = Input::CityNumber();
    const KeyWait any{Kind::AnyKey, ""};
    struct Case {
        const char* what;
        KeyWait wait;
        int x, y;
        std::vector<KeyEvent> keys;
    };
    const Case cases[] = {
        {"on the 4", level, 371, 62, {KeyFor('4')}},
        {"on the comma after the 3, nearer the 3", level, 363, 62, {KeyFor('3')}},
        {"on the comma after the 3, nearer the 4", level, 364, 62, {KeyFor('4')}},
        {"on the blank before the 1", level, 313, 62, {KeyFor('1')}},
        {"half a line above the 4", level, 371, 49, {KeyFor('4')}},
        {"more than half a line above the 4", level, 371, 48, {}},
        {"a character and a pixel left of the 1", level, 311, 62, {}},
        {"the line between, nearer the 4 above", level, 373, 72, {KeyFor('4')}},
        {"the line between, nearer the 1 below", level, 313, 80, {KeyFor('1')}},
        {"two hints equally near", yesNo, 509, 205, {}},
        {"two hints, one nearer", yesNo, 510, 205, {KeyFor('N')}},
        {"near a hint the prompt does not take", onlyN, 498, 205, {}},
        {"city asked, on the city beside a hint",
         city,
         139,
         115,
         {KeyFor('1'), KeyFor('7'), KeyFor('\r')}},
        {"city asked, in the sea beside a hint", city, 33, 305, {KeyFor('8')}},
        {"any key, beside a hint", any, 498, 205, {KeyFor('\r')}},
        {"nothing asked, beside a hint", KeyWait{}, 498, 205, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeysForClick(c.wait, hints, map, c.x, c.y), c.keys) << c.what;
    }
}

}  // namespace
}  // namespace veldoria
