// The gamepad's pointer both hosts share: the stick's dead zone, the speed
// and the longest step, the d-pad over the stick, the jump through the
// keypad's lit keys, and the cross it is drawn as.
#include "frontend/gamepad_pointer.h"

#include <gtest/gtest.h>

#include "frontend/settings.h"
#include "platform/input.h"

namespace veldoria {
namespace {

TEST(GamepadPointer, TheDeadZoneIsIgnoredAndFullDeflectionIsOne) {
    struct Case {
        double axis, expected;
    };
    const double dz = GamepadPointer::kDeadZone;
    for (const Case c : {Case{0, 0}, Case{dz * 0.99, 0}, Case{-dz * 0.99, 0}, Case{dz, 0},
                         Case{1, 1}, Case{-1, -1}, Case{(1 + dz) / 2, 0.5}, Case{2, 1}}) {
        EXPECT_NEAR(GamepadPointer::Deflection(c.axis), c.expected, 1e-12) << c.axis;
    }
    EXPECT_FALSE(GamepadPointer::Moves(dz * 0.5, -dz * 0.5, 0, 0));
    EXPECT_TRUE(GamepadPointer::Moves(0, 0, 0, -1));
}

TEST(GamepadPointer, ItAppearsAtThePictureAndMovesAtItsSpeedWithinTheOutput) {
    GamepadPointer p;
    const Rect picture{100, 0, 800, 600};
    EXPECT_FALSE(p.Step(0.1, 0, 0, 0, 0.05, 1000, 600, picture)) << "a wobble moves nothing";
    EXPECT_FALSE(p.shown());
    // The d-pad wins over the stick on its axis; a late frame counts a
    // tenth of a second at most.
    ASSERT_TRUE(p.Step(-1, 1, 1, 0, 5.0, 1000, 600, picture));
    EXPECT_TRUE(p.shown());
    const double step = GamepadPointer::kHeightsPerSecond * 600 * 0.1;
    EXPECT_NEAR(p.x(), 500 + step, 1e-9);
    EXPECT_NEAR(p.y(), 300 + step, 1e-9);
    for (int i = 0; i < 100; ++i) p.Step(1, 1, 0, 0, 0.1, 1000, 600, picture);
    EXPECT_EQ(p.x(), 999);
    EXPECT_EQ(p.y(), 599);
    p.Show(Rect{0, 0, 10, 10});
    EXPECT_EQ(p.x(), 999) << "once shown, it stays where it is";
}

TEST(GamepadPointer, ShouldersJumpThroughTheLitKeysAndWrap) {
    const PadLayout layout = LayoutKeypad(false);
    const PadBox pad{0, 0, layout.width, layout.height};
    GamepadPointer p;
    const KeyWait digits = Input::Digits();
    std::vector<char> visited;
    for (int i = 0; i < 12; ++i) {
        const int key = p.JumpToKey(digits, 1, layout, pad);
        ASSERT_GE(key, 0);
        visited.push_back(kPadKeys[static_cast<std::size_t>(key)].key);
        const PadBox& box = layout.keys[static_cast<std::size_t>(key)];
        EXPECT_TRUE(box.Contains(static_cast<int>(p.x()), static_cast<int>(p.y())));
    }
    for (char c : visited) EXPECT_TRUE(digits.Accepts(c)) << c;
    EXPECT_EQ(visited[11], visited[0]) << "eleven lit keys, then round again";
    const int back = p.JumpToKey(digits, -1, layout, pad);
    EXPECT_EQ(kPadKeys[static_cast<std::size_t>(back)].key, visited[10]);
    // The left shoulder before any key has the focus lands on the last lit key.
    const int first = GamepadPointer().JumpToKey(digits, -1, layout, pad);
    ASSERT_GE(first, 0);
    EXPECT_EQ(kPadKeys[static_cast<std::size_t>(first)].key, visited[10]);

    // Nothing lit: every key in turn.
    GamepadPointer any;
    const int last = static_cast<int>(kPadKeys.size()) - 1;
    EXPECT_EQ(any.JumpToKey(KeyWait{}, 1, layout, pad), 0);
    EXPECT_EQ(any.JumpToKey(KeyWait{}, -1, layout, pad), last);
    EXPECT_EQ(any.JumpToKey(KeyWait{}, -1, layout, pad), last - 1);
    EXPECT_EQ(GamepadPointer().JumpToKey(KeyWait{}, -1, layout, pad), last);
    EXPECT_EQ(GamepadPointer().JumpToKey(digits, 1, PadLayout{}, pad), -1);
}

TEST(GamepadPointer, TheCrossIsOpenAroundACitysNumberWithABlackEdge) {
    const auto bars = PointerCross(100.7, 50.2, 600);  // arm 10, thickness 2
    // The white arms: left, right, up, down, a gap of 12 by 9 to the point.
    EXPECT_EQ(bars[4], (Rect{78, 48, 10, 5}));
    EXPECT_EQ(bars[5], (Rect{113, 48, 10, 5}));
    EXPECT_EQ(bars[6], (Rect{98, 31, 5, 10}));
    EXPECT_EQ(bars[7], (Rect{98, 60, 5, 10}));
    EXPECT_EQ(bars[0], (Rect{77, 47, 12, 7})) << "the black edge, a pixel around";
    EXPECT_EQ(PointerCross(0, 0, 10)[4].w, 4) << "never under 4 pixels an arm";
    // A two-digit number (16 x 8 of the game's pixels) centred on the point
    // of an 800 x 600 picture is clear of every bar.
    for (const double height : {350.0, 600.0, 1050.0}) {
        const double sx = height * 4 / 3 / 640, sy = height / 350;
        const double x = 400.3, y = 300.6;
        for (const Rect& r : PointerCross(x, y, static_cast<int>(height))) {
            const bool clear = r.x + r.w <= x - 8 * sx || r.x >= x + 8 * sx ||
                               r.y + r.h <= y - 4 * sy || r.y >= y + 4 * sy;
            EXPECT_TRUE(clear) << height << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
    }
}

TEST(PictureAt, OutputPixelsToPicturePointsAndNothingOffThePicture) {
    const Rect picture{10, 20, 1280, 700};  // twice the picture each way
    EXPECT_EQ(PictureAt(picture, 10, 20), (PicturePoint{0, 0}));
    EXPECT_EQ(PictureAt(picture, 1289.9, 719.9), (PicturePoint{639, 349}));
    EXPECT_EQ(PictureAt(picture, 651, 371), (PicturePoint{320, 175}));
    EXPECT_FALSE(PictureAt(picture, 9.9, 30));
    EXPECT_FALSE(PictureAt(picture, 1290, 30));
    EXPECT_FALSE(PictureAt(picture, 30, 720));
    EXPECT_FALSE(PictureAt(Rect{}, 0, 0));
}

TEST(Keypad, ItShowsWhenOnOrOnceUsedWithoutTheKeyboardInAuto) {
    EXPECT_TRUE(KeypadShows(KeypadMode::On, false));
    EXPECT_FALSE(KeypadShows(KeypadMode::Off, true));
    EXPECT_FALSE(KeypadShows(KeypadMode::Auto, false));
    EXPECT_TRUE(KeypadShows(KeypadMode::Auto, true));
}

TEST(Keypad, OutputPixelsToKeys) {
    const PadLayout layout = LayoutKeypad(true);
    const PadBox pad{100, 50, layout.width * 2, layout.height * 2};
    const PadBox& first = layout.keys[0];
    EXPECT_EQ(PadKeyAtOutput(layout, pad, 100 + first.x * 2 + 1, 50 + first.y * 2 + 1), 0);
    EXPECT_EQ(PadKeyAtOutput(layout, pad, 100, 50), -1) << "the keypad's edge, between keys";
    EXPECT_FALSE(PadKeyAtOutput(layout, pad, 99, 60));
    EXPECT_FALSE(PadKeyAtOutput(layout, PadBox{}, 0, 0));
}

}  // namespace
}  // namespace veldoria
