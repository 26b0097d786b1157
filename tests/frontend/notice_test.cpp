// The window's notices: how long they stand and fade, and their picture.
#include <gtest/gtest.h>

#include "frontend/notice.h"

#include <string>
#include <vector>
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

// A notice shown while the window is still opening stands from the moment
// it is first drawn, so a slow start never lets it fade unseen; drawing it
// again does not restart it.
TEST(Notice, StandsFromItsFirstDrawing) {
    Notice notice;
    notice.Show("Line 4 of the settings file was not understood", 1000);
    notice.Drawn(9000);
    EXPECT_EQ(notice.Opacity(9000 + Notice::kStandMs - 1), 255);
    notice.Drawn(9000 + Notice::kStandMs);
    EXPECT_EQ(notice.Opacity(9000 + Notice::kStandMs + Notice::kFadeMs), 0);
    // Drawn at once, it stands from its Show as before.
    notice.Show("Volume 80", 20000);
    notice.Drawn(20000);
    EXPECT_EQ(notice.Opacity(20000 + Notice::kStandMs + Notice::kFadeMs), 0);
}

// A kept notice (a watch's "Paused") stands until it is taken away; taking
// it away leaves any other notice as it is.
TEST(Notice, AKeptNoticeStandsUntilTakenAway) {
    Notice notice;
    notice.Keep("Paused", 1000);
    const std::uint64_t long_after = 1000 + 100 * (Notice::kStandMs + Notice::kFadeMs);
    EXPECT_EQ(notice.Opacity(long_after), 255);
    EXPECT_EQ(notice.NextDrawInMs(long_after), -1) << "nothing to draw again while it stands";
    notice.Keep("", long_after);
    EXPECT_EQ(notice.Opacity(long_after), 0);
    notice.Show("Volume 80", long_after);
    notice.Keep("", long_after + 1);
    EXPECT_EQ(notice.Opacity(long_after + 1), 255) << "an empty Keep takes away only a kept one";
    EXPECT_EQ(notice.text(), "Volume 80");
    notice.Keep("Paused", long_after + 2);
    notice.Show("Volume 90", long_after + 3);
    EXPECT_EQ(notice.Opacity(long_after + 3 + Notice::kStandMs + Notice::kFadeMs), 0)
        << "a notice shown over a kept one fades as ever";
}

// Every window key's change says what it did.
TEST(Notice, EachSettingsChangeIsNamed) {
    const Settings base;
    const auto with = [&](auto change) {
        Settings s = base;
        change(s);
        return SettingsNotice(base, s);
    };
    EXPECT_EQ(with([](Settings& s) { s.scale = ScaleMode::Integer; }), "Scale: integer");
    EXPECT_EQ(with([](Settings& s) { s.palette = "accessible"; }), "Accessible colours");
    EXPECT_EQ(with([](Settings& s) { s.volume = 90; }), "Volume 90");
    EXPECT_EQ(with([](Settings& s) { s.volume = 0; }), "Volume 0");
    EXPECT_EQ(with([](Settings& s) { s.mute = true; }), "Sound off");
    EXPECT_EQ(with([](Settings& s) { s.keypad = KeypadMode::Off; }), "Keypad off");
    EXPECT_EQ(with([](Settings& s) { s.fullscreen = true; }), "Full screen");
    EXPECT_EQ(with([](Settings& s) { s.width = 800, s.height = 600; }), "");
    Settings muted = base;
    muted.mute = true;
    muted.palette = "accessible";
    EXPECT_EQ(SettingsNotice(muted, base), "Standard colours, Sound on");
    // Without a sound device F5, F6 and M say so rather than a volume the
    // player will not hear; what else changed is said as ever.
    Settings louder = muted;
    louder.volume = 90;
    EXPECT_EQ(SettingsNotice(muted, louder, false), "No sound device");
    EXPECT_EQ(SettingsNotice(muted, base, false), "Standard colours, No sound device");
    EXPECT_EQ(SettingsNotice(base, muted, false), "Accessible colours, No sound device");
}

// A settings file not taken whole: the window names the lines by number.
TEST(Notice, ASettingsFileNamesTheLinesNotUnderstood) {
    struct Case {
        std::vector<int> lines;
        bool damaged;
        const char* said;
    };
    const Case cases[] = {
        {{4},
         false,
         "Line 4 of the settings file was not understood: kept as a comment at the next change"},
        {{3, 7},
         false,
         "Lines 3 and 7 of the settings file were not understood: kept as comments at the next "
         "change"},
        {{1, 2, 3, 5, 8, 13, 21},
         false,
         "Lines 1, 2, 3, 5, 8 and 2 more of the settings file were not understood: kept as "
         "comments at the next change"},
        {{}, true, "The settings file could not be read: the defaults are used"},
    };
    for (const Case& c : cases) {
        const std::string problem =
            c.damaged ? "The settings file could not be read" : "A line was not understood";
        EXPECT_EQ(SettingsFileNotice(problem, c.lines, c.damaged), c.said);
    }
}

// Wrapped at blanks, every word kept whole; a word longer than a line is cut.
TEST(Notice, ItsTextIsWrappedAtBlanks) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(WrapNotice("Volume 80", 40), (Lines{"Volume 80"}));
    EXPECT_EQ(WrapNotice("Lines 3 and 7 of the settings file", 12),
              (Lines{"Lines 3 and", "7 of the", "settings", "file"}));
    EXPECT_EQ(WrapNotice("  two   blanks  ", 40), (Lines{"two blanks"}));
    EXPECT_EQ(WrapNotice("abcdefghij xy", 4), (Lines{"abcd", "efgh", "ij", "xy"}));
    EXPECT_TRUE(WrapNotice("", 10).empty());
    const NoticePicture p = DrawNotice("Lines 3 and 7 of the settings file", 12);
    EXPECT_EQ(p.width, 11 * 8 + 12);
    EXPECT_EQ(p.height, 4 * 14 + 6);
}

// The notice hides no city and none of the game's messages: in a window of
// any size it lies over the faction panel at the picture's top right, or,
// too long for it in a small window, across the picture's foot; never wider
// than the picture (a squeezed notice read "settirgs").
TEST(Notice, ItLiesOverTheFactionPanelAndIsNeverSqueezed) {
    const std::string shortText = "Volume 80";
    const std::string longText =
        "Lines 3 and 7 of the settings file were not understood: kept as comments at the next "
        "change";
    struct Case {
        Rect picture;
        const std::string* text;
        bool overPanel;
    };
    const Case cases[] = {
        {{0, 0, 640, 480}, &shortText, true},   {{0, 0, 640, 480}, &longText, true},
        {{40, 20, 1280, 960}, &longText, true}, {{0, 0, 960, 720}, &longText, true},
        {{0, 0, 320, 240}, &shortText, true},   {{0, 0, 320, 240}, &longText, false},
    };
    for (const Case& c : cases) {
        const Rect& pic = c.picture;
        const NoticePlace place = PlaceNotice(pic, *c.text);
        const Rect& box = place.box;
        const std::string where =
            std::to_string(pic.w) + "x" + std::to_string(pic.h) + " " + c.text->substr(0, 12);
        // Drawn at its own size times k: its letters whole.
        const NoticePicture p = DrawNotice(*c.text, place.columns);
        EXPECT_EQ(box.w, p.width * place.k) << where;
        EXPECT_EQ(box.h, p.height * place.k) << where;
        EXPECT_GE(box.x, pic.x) << where;
        EXPECT_GE(box.y, pic.y) << where;
        EXPECT_LE(box.x + box.w, pic.x + pic.w) << where;
        EXPECT_LE(box.y + box.h, pic.y + pic.h) << where;
        // In the game's own pixels: the panel is right of the message area
        // (which ends at x 463) and above the cities under it (y 110).
        const double sx = 640.0 / pic.w, sy = 350.0 / pic.h;
        if (c.overPanel) {
            EXPECT_GE((box.x - pic.x) * sx, 464) << where;
            EXPECT_LE((box.y + box.h - pic.y) * sy, 110) << where;
        } else {
            EXPECT_GE((box.y - pic.y) * sy, 250) << where << ": at the foot";
        }
    }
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
