// The keypad for fingers: every key at least the size asked for, inside
// the output, clear of the picture and of each other, the picture as large
// as the keys leave it.
#include "frontend/keypad_fit.h"

#include <gtest/gtest.h>

namespace veldoria {
namespace {

bool Overlap(const PadBox& a, const PadBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(FitKeypad, KeysAreLargeEnoughAndClearOfThePicture) {
    struct Case {
        int w, h, minKey, gap;
        int pictureW;  // the picture's least width (its 4:3 height follows)
    };
    // Phones and tablets in device pixels (44 CSS pixels a key), a desktop
    // page, and a small window.
    const Case cases[] = {
        {640, 856, 88, 2, 640},      // a small phone upright: the whole width
        {1170, 1680, 132, 3, 1170},  // a tall phone upright
        {1932, 1170, 132, 3, 1389},  // a phone sideways: beside, 89% of the height
        {1536, 1700, 88, 2, 1536},   // a tablet upright
        {2048, 1310, 88, 2, 1700},   // a tablet sideways
        {1280, 700, 44, 1, 930},     // a desktop page: the picture keeps its height
        {400, 300, 44, 1, 1},
    };
    for (const Case& c : cases) {
        const FittedKeypad f = FitKeypad(c.w, c.h, c.minKey, c.gap);
        const Rect picture = Letterbox(f.area.w, f.area.h);
        const PadBox shown{f.area.x + picture.x, f.area.y + picture.y, picture.w, picture.h};
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_GE(picture.w, c.pictureW);
        ASSERT_EQ(f.layout.keys.size(), kPadKeys.size());
        EXPECT_EQ(f.pad.w, f.layout.width);
        EXPECT_EQ(f.pad.h, f.layout.height);
        EXPECT_TRUE(f.pad.x >= 0 && f.pad.y >= 0 && f.pad.x + f.pad.w <= c.w &&
                    f.pad.y + f.pad.h <= c.h);
        EXPECT_FALSE(Overlap(f.pad, shown));
        for (std::size_t i = 0; i < f.layout.keys.size(); ++i) {
            const PadBox& k = f.layout.keys[i];
            EXPECT_GE(k.w, c.minKey) << i;
            EXPECT_GE(k.h, c.minKey) << i;
            EXPECT_LE(k.w, c.minKey * 3 / 2) << i;
            EXPECT_LE(k.h, c.minKey * 3 / 2) << i;
            EXPECT_TRUE(k.x >= 0 && k.y >= 0 && k.x + k.w <= f.pad.w && k.y + k.h <= f.pad.h);
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(k, f.layout.keys[j]));
        }
    }
}

TEST(FitKeypad, AnOutputTooSmallForSuchKeysStillHoldsThemAll) {
    for (const auto& [w, h] : {std::pair{200, 150}, std::pair{100, 400}, std::pair{1, 1}}) {
        const FittedKeypad f = FitKeypad(w, h, 88, 2);
        ASSERT_EQ(f.layout.keys.size(), kPadKeys.size());
        EXPECT_GE(f.pad.x, 0);
        EXPECT_GE(f.area.h, 1);
        for (const PadBox& k : f.layout.keys) EXPECT_TRUE(k.w >= 1 && k.h >= 1);
    }
    EXPECT_EQ(FitKeypad(0, 100, 44, 1).layout.keys.size(), 0u);
}

}  // namespace
}  // namespace veldoria
