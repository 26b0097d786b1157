// The chronicle view's keys, pointer and pace.
#include "frontend/chronicle_control.h"

#include <gtest/gtest.h>

namespace veldoria {
namespace {

// Drives ChronicleControl with no window, through the calls a host would make. Open takes the
// number of turns and shows the last; keys, gamepad buttons, the pointer and passing time then
// move the turn shown. Key and Button return an Order when the host has something to do, such as
// saving the chart. The pointer tests take their coordinates from LayOutChronicle, so they follow
// the layout rather than fixed pixels.
constexpr KeyEvent kLeft{0, 75}, kRight{0, 77}, kHome{0, 71}, kEnd{0, 79}, kPgUp{0, 73},
    kPgDn{0, 81}, kF4{0, 62}, kF12{0, 134}, kEsc{27, 1}, kSpace{32, 57};

TEST(ChronicleControl, KeysMoveTheTurnShownAndAskForWhatTheHostDoes) {
    using Order = ChronicleControl::Order;
    struct Case {
        const char* what;
        KeyEvent key;
        std::size_t from, expected;
        Order order;
    };
    // With 100 turns the valid range is 0 to 99, and a page is ten turns. Page up from 4 would
    // pass the start and stops at 0; page down from 95 stops at 99.
    const Case cases[] = {
        {"left", kLeft, 50, 49, Order::None},
        {"left at the start", kLeft, 0, 0, Order::None},
        {"right", kRight, 50, 51, Order::None},
        {"right at the end", kRight, 99, 99, Order::None},
        {"page up", kPgUp, 50, 40, Order::None},
        {"page up near the start", kPgUp, 4, 0, Order::None},
        {"page down", kPgDn, 95, 99, Order::None},
        {"home", kHome, 50, 0, Order::None},
        {"end", kEnd, 5, 99, Order::None},
        {"F12", kF12, 50, 50, Order::SaveChart},
        {"S", {'s', 31}, 50, 50, Order::SaveRecord},
        {"a letter", {'x', 45}, 50, 50, Order::None},
        {"Esc", kEsc, 50, 50, Order::Close},
        {"F4", kF4, 50, 50, Order::Close},
    };
    for (const Case& c : cases) {
        ChronicleControl control;
        control.Open(100);
        EXPECT_EQ(control.shown(), 99u) << c.what;
        // Opening shows the last turn, so each case goes Home and steps right until it stands on
        // its own starting turn.
        control.Key(kHome);
        for (std::size_t i = 0; i < c.from; ++i) control.Key(kRight);
        EXPECT_EQ(control.Key(c.key), c.order) << c.what;
        EXPECT_EQ(control.shown(), c.expected) << c.what;
        // Close is not only reported to the host: the control is closed by the time Key returns.
        EXPECT_EQ(control.open(), c.order != Order::Close) << c.what;
    }
    // A control that was never opened ignores keys, so Esc gives None here and not Close.
    ChronicleControl closed;
    EXPECT_EQ(closed.Key(kEsc), Order::None);
}

TEST(ChronicleControl, AGamepadsButtonsAreTheViewsKeys) {
    using Order = ChronicleControl::Order;
    struct Case {
        const char* what;
        PadButton button;
        std::size_t expected;
        Order order;
        bool playing;
    };
    // The shoulders page by ten as Page Up and Page Down do. A starts playing at turn 50 without
    // moving, since only playing from the last turn goes back to the start.
    const Case cases[] = {
        {"d-pad left", PadButton::Left, 49, Order::None, false},
        {"d-pad right", PadButton::Right, 51, Order::None, false},
        {"left shoulder", PadButton::LeftShoulder, 40, Order::None, false},
        {"right shoulder", PadButton::RightShoulder, 60, Order::None, false},
        {"A plays", PadButton::A, 50, Order::None, true},
        {"B closes", PadButton::B, 50, Order::Close, false},
        {"Back closes", PadButton::Back, 50, Order::Close, false},
        {"Start does nothing", PadButton::Start, 50, Order::None, false},
        {"d-pad up does nothing", PadButton::Up, 50, Order::None, false},
    };
    for (const Case& c : cases) {
        ChronicleControl control;
        control.Open(100);
        control.Key(kHome);
        for (int i = 0; i < 50; ++i) control.Key(kRight);
        EXPECT_EQ(control.Button(c.button), c.order) << c.what;
        EXPECT_EQ(control.shown(), c.expected) << c.what;
        EXPECT_EQ(control.playing(), c.playing) << c.what;
        EXPECT_EQ(control.open(), c.order != Order::Close) << c.what;
    }
}

TEST(ChronicleControl, PlaysAtThePaceChosenAndStopsAtTheEnd) {
    ChronicleControl control;
    control.Open(30);
    EXPECT_FALSE(control.Pass(1.0));  // paused
    control.Key(kSpace);              // at the end: plays from the start
    EXPECT_TRUE(control.playing());
    EXPECT_EQ(control.shown(), 0u);
    EXPECT_EQ(control.pace(), 5);
    // At 5 turns a second, 0.1 seconds is half a turn, so nothing moves yet. The fraction must be
    // carried over: the next 0.1 completes the turn, and Pass returns true.
    EXPECT_FALSE(control.Pass(0.1));  // half a turn
    EXPECT_TRUE(control.Pass(0.1));
    EXPECT_EQ(control.shown(), 1u);
    control.Key({'+', 13});
    EXPECT_EQ(control.pace(), 10);
    // One second at pace 10 adds ten turns to turn 1, giving 11.
    control.Pass(1.0);
    EXPECT_EQ(control.shown(), 11u);
    // This is time for 1000 turns, but the view stops at 29, the last of 30, and playing ends.
    control.Pass(100.0);
    EXPECT_EQ(control.shown(), 29u);
    EXPECT_FALSE(control.playing());
    for (int i = 0; i < 9; ++i) control.Key({'-', 12});
    EXPECT_EQ(control.pace(), kChroniclePaces[0]);
    // Playing had stopped at the end, so Space begins again at turn 0. Left has nowhere to go from
    // there, yet it still pauses.
    control.Key(kSpace);
    control.Key(kLeft);  // a step by hand pauses
    EXPECT_FALSE(control.playing());
}

TEST(ChronicleControl, ThePointerPicksAndDragsTheTurnOnTheSlider) {
    const ChronicleLayout layout = LayOutChronicle(640, 480, 1);
    const ViewBox& slider = layout.slider;
    const int y = slider.y + slider.h / 2;
    ChronicleControl control;
    control.Open(11);
    EXPECT_FALSE(control.Pointer(layout, 320, layout.cities.y + 5, true));  // not on the slider
    EXPECT_EQ(control.shown(), 10u);
    // No release came after the press on the cities, so a pointer already down takes hold of the
    // slider when it reaches it.
    EXPECT_TRUE(control.Pointer(layout, slider.x, y, true));
    EXPECT_EQ(control.shown(), 0u);
    // Held, the drag goes on above the slider and beyond its end.
    control.Pointer(layout, slider.x + slider.w / 2, y - 100, true);
    // Eleven turns are numbered 0 to 10 along the slider, so its middle is turn 5.
    EXPECT_EQ(control.shown(), 5u);
    control.Pointer(layout, slider.x + slider.w + 50, y - 100, true);
    EXPECT_EQ(control.shown(), 10u);
    control.Pointer(layout, 0, 0, false);
    // The release ended the drag, so the same height above the slider no longer moves the turn.
    EXPECT_FALSE(control.Pointer(layout, slider.x, y - 100, true));
    EXPECT_EQ(control.shown(), 10u);
}

// A finger finds the slider within a band a fingertip high, however thin
// the slider is drawn; no band is smaller than the slider itself.
TEST(ChronicleControl, AFingerFindsTheSliderWithinItsBand) {
    const ChronicleLayout layout = LayOutChronicle(320, 480, 1);
    const ViewBox& slider = layout.slider;
    // The band checks mean something only while the slider is drawn thinner than the 44 pixels
    // asked for.
    ASSERT_LT(slider.h, 44);
    const ViewBox band = SliderBand(layout, 44);
    EXPECT_EQ(band.h, 44);
    EXPECT_EQ(band.y + band.h / 2, slider.y + slider.h / 2);  // about its middle
    EXPECT_EQ(SliderBand(layout, slider.h - 10).h, slider.h);
    struct Case {
        const char* what;
        int y, band;
        bool picks;
    };
    // The band covers the rows from band.y to band.y + band.h - 1, so the row at band.y + band.h
    // is already outside. A band of 0 leaves the slider's own rows.
    const Case cases[] = {
        {"the band's top row", band.y, 44, true},
        {"above the band", band.y - 1, 44, false},
        {"the band's bottom row", band.y + band.h - 1, 44, true},
        {"below the band", band.y + band.h, 44, false},
        {"above the slider, no band", slider.y - 1, 0, false},
        {"the slider's top row, no band", slider.y, 0, true},
    };
    for (const Case& c : cases) {
        ChronicleControl control;
        control.Open(11);
        // The press is at the slider's left end, so a hit shows turn 0, and a miss leaves the last
        // turn, 10.
        EXPECT_EQ(control.Pointer(layout, slider.x, c.y, true, c.band), c.picks) << c.what;
        EXPECT_EQ(control.shown(), c.picks ? 0u : 10u) << c.what;
    }
}

TEST(ChronicleControl, PlayOrPauseIsSpace) {
    ChronicleControl control;
    control.PlayOrPause();  // closed: nothing
    EXPECT_FALSE(control.playing());
    control.Open(30);
    control.PlayOrPause();  // at the end: from the start
    EXPECT_TRUE(control.playing());
    EXPECT_EQ(control.shown(), 0u);
    // A second of play leaves the view between the start and the end, so the resume below can tell
    // going on from starting over.
    EXPECT_TRUE(control.Pass(1.0));
    control.PlayOrPause();
    EXPECT_FALSE(control.playing());
    const std::size_t at = control.shown();
    EXPECT_FALSE(control.Pass(1.0));
    EXPECT_EQ(control.shown(), at);
    control.Key(kSpace);
    EXPECT_TRUE(control.playing());
    EXPECT_EQ(control.shown(), at);  // on from where it stood
}

TEST(ChronicleControl, AnEmptyRecordAndOneThatGrows) {
    ChronicleControl control;
    control.Open(0);
    // With no turns there is no last index to go to: size minus one would wrap round in an
    // unsigned type. Keys and time must leave the turn at 0.
    control.Key(kRight);
    control.Key(kEnd);
    control.Key(kSpace);
    control.Pass(5);
    EXPECT_EQ(control.shown(), 0u);
    control.Resize(4);
    control.Key(kEnd);
    EXPECT_EQ(control.shown(), 3u);
    // Turn 3 no longer exists among two turns, so the view falls back to the last one, 1.
    control.Resize(2);
    EXPECT_EQ(control.shown(), 1u);
    EXPECT_LE(control.Hint(true).size(), 46u);  // a phone's width in the 8-pixel-wide font
}

// Where not every chart has room, Up and Down, the d-pad or a press on the
// charts bring another to the front; a press moved on is still one press,
// and a view with room for all takes no press on them.
TEST(ChronicleControl, UpDownAndATapOnTheChartsBringTheNextChart) {
    ChronicleControl control;
    control.Open(10);
    EXPECT_EQ(control.chart(), 0);
    control.Key({0, 80});
    EXPECT_EQ(control.chart(), 1);
    // From chart 1, two steps up go to 0 and then wrap to 3; the d-pad's Down wraps from 3 back to
    // 0.
    control.Key({0, 72});
    control.Key({0, 72});
    EXPECT_EQ(control.chart(), 3);
    control.Button(PadButton::Down);
    EXPECT_EQ(control.chart(), 0);
    const ChronicleLayout phone = LayOutChronicle(320, 568, 1);
    // A press on the charts changes them only when some are hidden, so the layout must really be
    // short of room.
    ASSERT_LT(phone.chartsShown, kChronicleCharts);
    const int x = phone.charts.x + phone.charts.w / 2, y = phone.charts.y + phone.charts.h / 2;
    EXPECT_TRUE(control.Pointer(phone, x, y, true));
    EXPECT_FALSE(control.Pointer(phone, x + 5, y + 5, true));
    control.Pointer(phone, x + 5, y + 5, false);
    EXPECT_EQ(control.chart(), 1);
    // The press changed the chart and left the turn alone: still 9, the last of ten.
    EXPECT_EQ(control.shown(), 9u);
    const ChronicleLayout wide = LayOutChronicle(960, 720, 1);
    ASSERT_EQ(wide.chartsShown, kChronicleCharts);
    EXPECT_FALSE(control.Pointer(wide, wide.charts.x + 10, wide.charts.y + 10, true));
    control.Pointer(wide, 0, 0, false);
    EXPECT_EQ(control.chart(), 1);
}

}  // namespace
}  // namespace veldoria
