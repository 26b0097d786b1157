// What a click or tap gives: exactly the keys a player would type for what
// the game waits for.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/city_map.h"
#include "frontend/pointer.h"
#include "platform/input.h"

namespace veldoria {
namespace {

using Kind = KeyWait::Kind;

// City 17 a square of land (99..140 both ways) inside a white line, in the
// sea.
CityMap SquareCity() {
    std::vector<std::uint8_t> px(kScreenWidth * kScreenHeight, 9);
    for (int y = 99; y <= 140; ++y) {
        for (int x = 99; x <= 140; ++x) {
            const bool line = x == 99 || y == 99 || x == 140 || y == 140;
            px[static_cast<std::size_t>(y) * kScreenWidth + x] = line ? 15 : 2;
        }
    }
    std::vector<CityPlace> places(17, CityPlace{-1, -1});
    places[16] = {120, 120, 0, 0, -1, -1};  // city 17, alone on its square
    return CityMap(px, places);
}

// The click table: what a click gives for each kind of wait and place.
TEST(Pointer, ClicksGiveTheKeysAPlayerWouldType) {
    const CityMap map = SquareCity();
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

}  // namespace
}  // namespace veldoria
