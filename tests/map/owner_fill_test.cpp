// The map keeps the owners: filling any city in any owner's colour, in any
// order, with its labels drawn, changes no pixel of any other city, of the
// sea, of the panel or of the message area.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "game/island.h"
#include "platform/display.h"
#include "tests/map/pictures.h"
#include "tools/mapcheck/map_check.h"

namespace veldoria::test {
namespace {

std::size_t At(int x, int y) {
    return std::size_t(y) * kScreenWidth + x;
}

// A small generator of our own, so the orders are the same everywhere.
struct Draws {
    std::uint32_t state;
    int Below(int n) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(n));
    }
};

class OwnerFills : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::vector<std::uint8_t> map = CommittedPixels("VELDOR2.OVL");
        ASSERT_EQ(map.size(), std::size_t(kScreenWidth) * kScreenHeight);
        areas = mapcheck::MapAreas(map).area;
        display.GRAPHICSMODE();
        std::copy(map.begin(), map.end(), display.screen().pixels.begin());
        display.BOX(0, 0, kScreenWidth - 1, kScreenHeight - 1, 15);
        display.FONT8();
    }

    // Every pixel outside city c's area is as it was.
    void ExpectOnlyCityChanged(const Screen& before, int c, const std::string& step) {
        const auto& now = display.screen().pixels;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (areas[i] != c && now[i] != before.pixels[i]) {
                ADD_FAILURE() << step << ": city " << c << " changed pixel (" << i % kScreenWidth
                              << ", " << i / kScreenWidth << ") of "
                              << (areas[i] ? "city " + std::to_string(areas[i]) : "the rest");
                return;
            }
    }

    // The whole area outside the label cells shows the colour: no part of the
    // city is cut off from its owner point, by its outline or its labels.
    void ExpectWholeArea(int c, int colour, const std::string& step) {
        const auto& now = display.screen().pixels;
        for (std::size_t i = 0; i < now.size(); ++i) {
            const int x = int(i % kScreenWidth), y = int(i / kScreenWidth);
            const bool label =
                x >= CityX[c] && x <= CityX[c] + 31 && y >= CityY[c] && y <= CityY[c] + 17;
            if (areas[i] == c && !label && now[i] != colour) {
                ADD_FAILURE() << step << ": city " << c << " kept pixel (" << x << ", " << y << ")";
                return;
            }
        }
    }

    void ExpectOwner(int c, int colour, const std::string& step) {
        const int x = CityX[c], y = CityY[c];
        EXPECT_EQ(display.PIXEL(x - 1, y - 1), colour) << step << " city " << c;
        EXPECT_EQ(display.PIXEL(x - 1, y), colour) << step << " city " << c;
        EXPECT_EQ(display.PIXEL(x, y - 1), colour) << step << " city " << c;
    }

    Display display;
    std::vector<std::uint8_t> areas;
};

TEST_F(OwnerFills, AnyOrderAnyColoursStayInsideEachCity) {
    constexpr std::array<int, 4> kOwners = {1, 8, 4, 2};
    Draws draws{20260101u};
    std::array<int, kCities + 1> owner{};
    for (int round = 0; round < 12; ++round) {
        std::array<int, kCities> order;
        std::iota(order.begin(), order.end(), 1);
        for (int i = kCities - 1; i > 0; --i) std::swap(order[i], order[draws.Below(i + 1)]);
        for (int c : order) {
            const int colour = kOwners[draws.Below(4)];
            const int x = CityX[c], y = CityY[c];
            const std::string step = "round " + std::to_string(round);
            const Screen before = display.screen();
            // The deal: fill from the owner point, then both labels.
            display.FLOODFILL(x - 1, y - 1, colour, 15);
            display.TEXTPIXEL(std::to_string(c) + (draws.Below(3) == 0 ? " *" : ""), x, y, 15,
                              colour);
            display.TEXTPIXEL(std::to_string(1 + draws.Below(9999)), x, y + 10, 15, colour);
            ExpectOnlyCityChanged(before, c, step + " deal");
            ExpectWholeArea(c, colour, step + " deal");
            ExpectOwner(c, colour, step + " deal");
            owner[c] = colour;
            if (HasFailure()) return;
        }
    }
    for (int c = 1; c <= kCities; ++c) ExpectOwner(c, owner[c], "at the end");
}

TEST_F(OwnerFills, ConquestFillFromTheArmyLabelReachesTheOwnerPoint) {
    // A conquest blanks the labels and fills from (CityX, CityY + 10): the
    // whole area, owner point included, takes the conqueror's colour even
    // when the city label carried a production centre's star.
    for (int c = 1; c <= kCities; ++c) {
        const int x = CityX[c], y = CityY[c];
        display.FLOODFILL(x - 1, y - 1, 8, 15);
        display.TEXTPIXEL(std::to_string(c) + " *", x, y, 15, 8);
        display.TEXTPIXEL("8888", x, y + 10, 15, 8);
        const Screen before = display.screen();
        display.TEXTPIXEL("    ", x, y + 10, 15, 8);
        display.TEXTPIXEL("  ", x, y, 15, 8);
        display.FLOODFILL(x, y + 10, 4, 15);
        ExpectOnlyCityChanged(before, c, "conquest");
        ExpectWholeArea(c, 4, "conquest");
        ExpectOwner(c, 4, "conquest");
    }
}

TEST_F(OwnerFills, TurnMarkerAndWinFillsTouchNoCity) {
    for (int c = 1; c <= kCities; ++c) display.FLOODFILL(CityX[c] - 1, CityY[c] - 1, 2, 15);
    const Screen before = display.screen();
    display.FLOODFILL(304, 14, 1, 11);
    display.FLOODFILL(408, 50, 8, 11);
    const auto& now = display.screen().pixels;
    int marker = 0, message = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i] == before.pixels[i]) continue;
        ASSERT_EQ(areas[i], 0) << "pixel (" << i % kScreenWidth << ", " << i / kScreenWidth << ")";
        ASSERT_NE(before.pixels[i], 15) << "a white pixel took a fill colour";
        marker += now[i] == 1;
        message += now[i] == 8;
    }
    EXPECT_GT(marker, 0);
    // The win fill covers the whole message area.
    for (int y = 17; y <= 66; ++y)
        for (int x = 301; x <= 457; ++x) ASSERT_EQ(now[At(x, y)], 8) << x << "," << y;
    EXPECT_EQ(message, 157 * 50);
}

}  // namespace
}  // namespace veldoria::test
