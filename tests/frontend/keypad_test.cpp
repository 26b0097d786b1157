// The on-screen keypad: every key the game takes, where it goes beside or
// below the picture, and which keys are lit for the prompt waiting now.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/keypad.h"
#include "frontend/settings.h"
#include "platform/input.h"

namespace veldoria {
namespace {

bool Overlap(const PadBox& a, const PadBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const PadBox& inner, int w, int h) {
    return inner.x >= 0 && inner.y >= 0 && inner.x + inner.w <= w && inner.y + inner.h <= h;
}

TEST(Keypad, HasEveryKeyTheGameTakes) {
    std::string keys;
    for (const PadKey& k : kPadKeys) keys += k.key;
    for (char c : std::string("0123456789?#APSQMOHYNLDERF\r\x1b")) {
        EXPECT_NE(keys.find(c), std::string::npos) << static_cast<int>(c);
    }
}

TEST(Keypad, KeysSitApartInsideBothLayouts) {
    for (bool tall : {false, true}) {
        const PadLayout layout = LayoutKeypad(tall);
        ASSERT_EQ(layout.keys.size(), kPadKeys.size());
        for (std::size_t i = 0; i < layout.keys.size(); ++i) {
            const PadBox& b = layout.keys[i];
            EXPECT_TRUE(Inside(b, layout.width, layout.height)) << i;
            EXPECT_EQ(PadKeyAt(layout, b.x + b.w / 2, b.y + b.h / 2), static_cast<int>(i));
            for (std::size_t j = i + 1; j < layout.keys.size(); ++j) {
                EXPECT_FALSE(Overlap(b, layout.keys[j])) << i << " " << j;
            }
        }
        EXPECT_EQ(PadKeyAt(layout, 0, 0), -1) << "the gap around the keys";
        EXPECT_EQ(PadKeyAt(layout, layout.width, layout.height), -1);
    }
    EXPECT_GT(LayoutKeypad(true).height, LayoutKeypad(true).width);
    EXPECT_LT(LayoutKeypad(false).height, LayoutKeypad(false).width);
}

// Beside the picture in a wide window, below it in a 4:3 one, and the tall
// keypad below it in a window far taller (a phone upright); the keypad never
// covers the picture and stays in the window.
TEST(Keypad, GoesBesideOrBelowThePicture) {
    struct Case {
        int w, h;
        bool tall, beside;
    };
    for (const Case c :
         {Case{1920, 1080, true, true}, Case{1000, 500, true, true}, Case{1280, 960, false, false},
          Case{640, 480, false, false}, Case{800, 760, false, false}, Case{600, 1000, true, false},
          Case{390, 650, true, false}, Case{321, 241, false, false}}) {
        const PadPlacement p = PlaceKeypad(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(p.tall, c.tall);
        if (c.beside) {
            EXPECT_GE(p.pad.x, p.picture.x + p.picture.w);
        } else {
            EXPECT_GE(p.pad.y, p.picture.y + p.picture.h);
        }
        EXPECT_TRUE(Inside(p.picture, c.w, c.h));
        EXPECT_TRUE(Inside(p.pad, c.w, c.h));
        EXPECT_FALSE(Overlap(p.picture, p.pad));
        EXPECT_GT(p.pad.w, 0);
        // The keypad keeps its own shape, to a pixel's rounding.
        const PadLayout layout = LayoutKeypad(p.tall);
        EXPECT_NEAR(static_cast<double>(p.pad.h) / p.pad.w,
                    static_cast<double>(layout.height) / layout.width, 0.02);
        // The picture keeps most of the size it has without the keypad.
        const int alone = std::min(c.w, c.h * 4 / 3);
        EXPECT_GE(std::min(p.picture.w, p.picture.h * 4 / 3), alone * 85 / 100);
    }
    EXPECT_EQ(PlaceKeypad(0, 0).pad.w, 0);
}

// The keypad's place is kept from the start whenever it may show: when it
// first appears on a click, the picture stays where it was.
TEST(Keypad, ItsPlaceIsKeptBeforeItFirstShows) {
    struct Case {
        KeypadMode mode;
        bool used, placed, shown;
    };
    for (const Case& c :
         {Case{KeypadMode::Auto, false, true, false}, Case{KeypadMode::Auto, true, true, true},
          Case{KeypadMode::On, false, true, true}, Case{KeypadMode::Off, true, false, false}}) {
        EXPECT_EQ(KeypadPlaceKept(c.mode), c.placed) << KeypadModeName(c.mode) << c.used;
        EXPECT_EQ(KeypadShows(c.mode, c.used), c.shown) << KeypadModeName(c.mode) << c.used;
    }
}

TEST(Keypad, LitKeysAreWhatThePromptTakes) {
    const auto lit = [](const KeyWait& wait) {
        std::string keys;
        for (const PadKey& k : kPadKeys) {
            if (PadKeyLit(wait, k)) keys += k.key;
        }
        return keys;
    };
    EXPECT_EQ(lit(Input::CityNumber()), "1234567890\r");
    EXPECT_EQ(lit(Input::Digits()), "1234567890\r");
    EXPECT_EQ(lit({KeyWait::Kind::Keys, "YN"}), "YN");
    EXPECT_EQ(lit({KeyWait::Kind::Keys, "APSQMOH"}), "APSQMOH");
    EXPECT_EQ(lit({KeyWait::Kind::Keys, "#"}), "#");
    EXPECT_EQ(lit({}), "");
    EXPECT_EQ(lit({KeyWait::Kind::AnyKey, ""}).size(), kPadKeys.size());

    // Drawn: a lit key's face is white, an unlit one grey, the focus yellow.
    const PadLayout layout = LayoutKeypad(false);
    const auto px = DrawKeypad(layout, {KeyWait::Kind::Keys, "YN"}, 0);
    const auto at = [&](const PadBox& b, int dx, int dy) {
        return px[static_cast<std::size_t>(b.y + dy) * layout.width + b.x + dx];
    };
    const PadBox& one = layout.keys[0];
    const PadBox& yes = layout.keys[21];
    ASSERT_EQ(kPadKeys[21].key, 'Y');
    EXPECT_EQ(at(yes, 1, 1), 15);
    EXPECT_EQ(at(one, 1, 1), 8);
    EXPECT_EQ(at(one, -1, -1), 14);
    EXPECT_EQ(at(yes, -1, -1), 0);
}

}  // namespace
}  // namespace veldoria
