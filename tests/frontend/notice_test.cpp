// The window's notices: how long they stand and fade, and their picture.
#include <gtest/gtest.h>

#include "frontend/notice.h"
#include "platform/font.h"

namespace veldoria {
namespace {

// The time is passed in as a number of milliseconds, so the test walks through a notice's whole
// life without waiting.
TEST(Notice, StandsThenFadesThenIsGone) {
    Notice notice;
    EXPECT_EQ(notice.Opacity(0), 0) << "nothing shown yet";
    notice.Show("Volume 80", 1000);
    // The first moment of the fade. One millisecond earlier the notice is still at its full 255.
    const std::uint64_t fade = 1000 + Notice::kStandMs;
    EXPECT_EQ(notice.Opacity(1000), 255);
    EXPECT_EQ(notice.Opacity(fade - 1), 255);
    // Halfway down from 255 is about 127; the bounds of 100 and 155 leave room for rounding and
    // for fading in steps.
    const int half = notice.Opacity(fade + Notice::kFadeMs / 2);
    EXPECT_GT(half, 100);
    EXPECT_LT(half, 155);
    EXPECT_EQ(notice.Opacity(fade + Notice::kFadeMs), 0);
    EXPECT_EQ(notice.Opacity(999), 0) << "a clock read before the notice";
    // Drawn again only when it starts to fade, then in small steps.
    EXPECT_EQ(notice.NextDrawInMs(1000), static_cast<long long>(Notice::kStandMs));
    // Ten milliseconds into the fade the next draw is 40 away, so it falls 50 ms after the fade
    // began.
    EXPECT_EQ(notice.NextDrawInMs(fade + 10), 40);
    // Once the notice is gone no draw is due, which -1 says; 0 would mean at once.
    EXPECT_EQ(notice.NextDrawInMs(fade + Notice::kFadeMs), -1);
    // A new notice starts its time afresh.
    notice.Show("Volume 90", fade + 100);
    EXPECT_EQ(notice.Opacity(fade + 200), 255);
    EXPECT_EQ(notice.text(), "Volume 90");
    // The serial has gone up with each Show, so two notices give 2.
    EXPECT_EQ(notice.serial(), 2u);
}

// Every window key's change says what it did.
TEST(Notice, EachSettingsChangeIsNamed) {
    const Settings base;
    // Applies one change to a copy of the defaults and returns the notice for that step alone.
    const auto with = [&](auto change) {
        Settings s = base;
        change(s);
        return SettingsNotice(base, s);
    };
    EXPECT_EQ(with([](Settings& s) { s.scale = ScaleMode::Integer; }), "Scale: integer");
    EXPECT_EQ(with([](Settings& s) { s.palette = "accessible"; }), "Accessible colours");
    EXPECT_EQ(with([](Settings& s) { s.volume = 90; }), "Volume 90");
    // Volume 0 keeps its own words: only the mute setting gives "Sound off".
    EXPECT_EQ(with([](Settings& s) { s.volume = 0; }), "Volume 0");
    EXPECT_EQ(with([](Settings& s) { s.mute = true; }), "Sound off");
    EXPECT_EQ(with([](Settings& s) { s.keypad = KeypadMode::Off; }), "Keypad off");
    EXPECT_EQ(with([](Settings& s) { s.fullscreen = true; }), "Full screen");
    EXPECT_EQ(with([](Settings& s) { s.width = 800, s.height = 600; }), "");
    Settings muted = base;
    muted.mute = true;
    muted.palette = "accessible";
    // Two differences at once are joined by a comma, the palette before the sound.
    EXPECT_EQ(SettingsNotice(muted, base), "Standard colours, Sound on");
}

TEST(Notice, ItsPictureIsTheTextInTheFontInsideAFrame) {
    const NoticePicture p = DrawNotice("Ab");
    // Two glyphs of 8 pixels and 6 more on either side make 28 across; 14 rows with 3 above and
    // below make 20.
    ASSERT_EQ(p.width, 2 * 8 + 12);
    ASSERT_EQ(p.height, 14 + 6);
    ASSERT_EQ(p.pixels.size(), static_cast<std::size_t>(p.width * p.height));
    const auto at = [&](int x, int y) {
        return p.pixels[static_cast<std::size_t>(y) * p.width + x];
    };
    EXPECT_EQ(at(0, 0), 7);
    EXPECT_EQ(at(p.width - 1, p.height - 1), 7);
    EXPECT_EQ(at(1, 1), 0);
    // Every pixel of the second glyph as the font draws it.
    const auto glyph = Font14().Glyph('b');
    // The second glyph starts at x = 6 + 8 = 14. The top bit of a row, 0x80, is its leftmost
    // pixel.
    for (int row = 0; row < 14; ++row)
        for (int bit = 0; bit < 8; ++bit)
            EXPECT_EQ(at(6 + 8 + bit, 3 + row), (glyph[row] & (0x80 >> bit)) ? 15 : 0)
                << row << "," << bit;
}

}  // namespace
}  // namespace veldoria
