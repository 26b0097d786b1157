/*
 * Checks the window geometry against tables of sizes: where the picture goes, how far it is scaled
 * up first, and how large the window starts. The expected numbers rest on a 640 x 350 picture
 * shown at 4:3, so its pixels are not square and the scales across and down differ. Rows use
 * EXPECT_EQ and print their size, so one failure doesn't hide the rest.
 */
#include "frontend/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace veldoria {
namespace {

// At 1000 x 500 the height is the limit: 500 * 4 / 3 rounds to 667, and the odd 333 left over puts
// the picture at 166, rounded down.
TEST(Letterbox, LargestCentredFourByThree) {
    struct Case {
        int w, h;
        Rect expected;
    };
    for (auto [w, h, expected] : {
             Case{1280, 960, {0, 0, 1280, 960}},
             Case{1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
             Case{1280, 1024, {0, 32, 1280, 960}},    // bars above and below
             Case{1000, 500, {166, 0, 667, 500}},
             Case{641, 481, {0, 0, 641, 481}},  // rounds to the nearest pixel
             Case{3840, 2160, {480, 0, 2880, 2160}},
             Case{0, 0, {0, 0, 0, 0}},
         }) {
        EXPECT_EQ(Letterbox(w, h), expected) << w << "x" << h;
    }
}

// Each direction rounds up on its own: 2880 / 640 = 4.5 gives 5 and 2160 / 350 = 6.17 gives 7. A
// texture limit of 2048 rounds down instead, to 3 (1920) and 5 (1750).
TEST(PrescaleFor, SmallestWholeScalesThatReachTheTarget) {
    struct Case {
        Rect target;
        int maxTexture;
        Scales expected;
    };
    for (auto [target, maxTexture, expected] : {
             Case{{0, 0, 1280, 960}, 16384, {2, 3}},  // 700 < 960 <= 1050
             Case{{0, 0, 640, 480}, 16384, {1, 2}}, Case{{0, 0, 1440, 1080}, 16384, {3, 4}},
             Case{{0, 0, 2880, 2160}, 16384, {5, 7}},
             Case{{0, 0, 2880, 2160}, 2048, {3, 5}},  // capped by the renderer
             Case{{0, 0, 320, 240}, 16384, {1, 1}},   // never below 1
         }) {
        EXPECT_EQ(PrescaleFor(target, maxTexture), expected) << target.w << "x" << target.h;
    }
}

// The expected mode is the one really used, so a fallback from Integer shows as kSharp. The rows
// at 1280 x 1049 and 1280 x 1050 pin the boundary: a single missing row of pixels rules out 2 x 3.
TEST(PlacePicture, IntegerScalesCloseToFourByThreeOrTheSharpPicture) {
    struct Case {
        ScaleMode wanted;
        int w, h;
        Placement expected;
    };
    constexpr auto kSharp = ScaleMode::Sharp;
    constexpr auto kInteger = ScaleMode::Integer;
    for (auto [wanted, w, h, expected] : {
             // No whole-number scales within 10% of 4:3 fit (the least is
             // 2 x 3, 1280 x 1050): the sharp picture at 4:3.
             Case{kInteger, 800, 600, {{0, 0, 800, 600}, kSharp}},
             Case{kInteger, 1000, 750, {{0, 0, 1000, 750}, kSharp}},
             Case{kInteger, 1280, 960, {{0, 0, 1280, 960}, kSharp}},
             Case{kInteger, 1280, 1049, {{0, 44, 1280, 960}, kSharp}},
             Case{kInteger, 320, 240, {{0, 0, 320, 240}, kSharp}},
             // 2 x 3 (1280 x 1050): shape 9% from 4:3.
             Case{kInteger, 1920, 1080, {{320, 15, 1280, 1050}, kInteger}},
             Case{kInteger, 1280, 1050, {{0, 0, 1280, 1050}, kInteger}},
             // 4 x 6 (9% off) beats the exact-shaped but smaller 3 x 4.
             Case{kInteger, 3840, 2160, {{640, 30, 2560, 2100}, kInteger}},
             // The other modes always letterbox.
             Case{kSharp, 1920, 1080, {{240, 0, 1440, 1080}, kSharp}},
             Case{ScaleMode::Nearest, 800, 600, {{0, 0, 800, 600}, ScaleMode::Nearest}},
         }) {
        EXPECT_EQ(PlacePicture(wanted, w, h), expected) << w << "x" << h;
    }
}

// A step is 160 x 120, a quarter of 640 x 480. For 1280 x 1024, 85% is 1088 x 870, which holds 6
// steps across and 7 down; the smaller count wins, giving 960 x 720.
TEST(StartingWindowSize, LargestQuarterStepWithinMostOfTheDesktop) {
    struct Case {
        int w, h;
        Size expected;
    };
    for (auto [w, h, expected] : {
             Case{1600, 1000, {1120, 840}},  // 85%: 1360 x 850
             Case{1920, 1080, {1120, 840}},  // 85%: 1632 x 918
             Case{1280, 1024, {960, 720}},
             Case{2560, 1440, {1600, 1200}},
             Case{3840, 2160, {2400, 1800}},
             Case{800, 600, {640, 480}},  // never below 640 x 480
             Case{0, 0, {640, 480}},
         }) {
        EXPECT_EQ(StartingWindowSize(w, h), expected) << w << "x" << h;
    }
}

}  // namespace
}  // namespace veldoria
