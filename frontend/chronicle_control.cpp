// The chronicle view's keys, pointer and pace.
#include "frontend/chronicle_control.h"

#include <algorithm>
#include <iterator>

namespace veldoria {

namespace {

// PC scan codes of the keys without a character.
constexpr std::uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79,
                       kPgUp = 73, kPgDn = 81, kF4 = 62, kF12 = 134;
// Taken from the array itself, so a pace added to kChroniclePaces is reachable with + without a
// change here.
constexpr int kPaceCount = static_cast<int>(std::size(kChroniclePaces));

}  // namespace

// Turns are counted from 0, so a record of 40 opens at turn 39. An empty record shows 0, because
// turns - 1 would wrap round in an unsigned type. The pace and the chart in front keep their last
// setting.
void ChronicleControl::Open(std::size_t turns) {
    open_ = true;
    playing_ = false;
    dragging_ = false;
    turns_ = turns;
    shown_ = turns == 0 ? 0 : turns - 1;
    owed_ = 0;
}

void ChronicleControl::Resize(std::size_t turns) {
    turns_ = turns;
    shown_ = turns == 0 ? 0 : std::min(shown_, turns - 1);
}

// Clamps to the last turn, so callers may ask for a turn past the end; they must still guard
// against going below 0 themselves.
void ChronicleControl::Show(std::size_t turn) {
    shown_ = turns_ == 0 ? 0 : std::min(turn, turns_ - 1);
}

ChronicleControl::Order ChronicleControl::Key(KeyEvent key) {
    if (!open_) return Order::None;
    // The scan code counts only when the character is 0 or 224; for any other key the character
    // alone decides.
    const bool extended = key.character == 0 || key.character == 224;
    if (key.character == 27 || key.character == 'q' || key.character == 'Q' ||
        (extended && key.scan == kF4)) {
        open_ = false;
        playing_ = false;
        return Order::Close;
    }
    if (extended) return Move(key.scan);
    switch (key.character) {
        case ' ':
            PlayOrPause();
            return Order::None;
        case '+':
        case '=':
            // pace_ is an index, not a speed. Both ends are clamped because pace() reads the array
            // unchecked.
            pace_ = std::min(pace_ + 1, kPaceCount - 1);
            return Order::None;
        case '-':
            pace_ = std::max(pace_ - 1, 0);
            return Order::None;
        case 's':
        case 'S':
            return Order::SaveRecord;
        default:
            return Order::None;
    }
}

void ChronicleControl::PlayOrPause() {
    if (!open_) return;
    // Play from the start when standing at the end.
    if (!playing_ && turns_ > 0 && shown_ + 1 >= turns_) Show(0);
    playing_ = !playing_;
    // Drops the part of a turn left over, so the first step after a start waits its full time: 0.2
    // seconds at pace 5.
    owed_ = 0;
}

// Buttons become key events, so the open check and the rules in Key hold for them too.
ChronicleControl::Order ChronicleControl::Button(PadButton button) {
    switch (button) {
        case PadButton::Left:
            return Key(KeyEvent{0, kLeft});
        case PadButton::Right:
            return Key(KeyEvent{0, kRight});
        case PadButton::Up:
            return Key(KeyEvent{0, kUp});
        case PadButton::Down:
            return Key(KeyEvent{0, kDown});
        case PadButton::LeftShoulder:
            return Key(KeyEvent{0, kPgUp});
        case PadButton::RightShoulder:
            return Key(KeyEvent{0, kPgDn});
        case PadButton::A:
            return Key(KeyEvent{' ', 57});
        case PadButton::B:
        case PadButton::Back:
            return Key(KeyEvent{27, 1});
        default:
            return Order::None;
    }
}

ChronicleControl::Order ChronicleControl::Move(std::uint8_t scan) {
    // Whole division, so 87 turns give steps of 8; the minimum of 1 keeps the keys working on
    // records under 10 turns.
    const std::size_t tenth = std::max<std::size_t>(1, turns_ / 10);
    switch (scan) {
        case kLeft:
            // A single step stops play, while the longer jumps let it run on from the new turn.
            playing_ = false;
            Show(shown_ == 0 ? 0 : shown_ - 1);
            break;
        case kRight:
            playing_ = false;
            Show(shown_ + 1);
            break;
        case kPgUp:
            Show(shown_ > tenth ? shown_ - tenth : 0);
            break;
        case kPgDn:
            Show(shown_ + tenth);
            break;
        case kHome:
            Show(0);
            break;
        case kEnd:
            Show(turns_);
            break;
        case kUp:
            // Adding the count before taking 1 keeps the remainder from going negative, so chart 0
            // wraps to the last.
            chart_ = (chart_ + kChronicleCharts - 1) % kChronicleCharts;
            break;
        case kDown:
            chart_ = (chart_ + 1) % kChronicleCharts;
            break;
        case kF12:
            return Order::SaveChart;
        default:
            break;
    }
    return Order::None;
}

// A slider 10 high at y 100 with a band of 24 becomes y 93, height 24. A band no higher than the
// slider changes nothing.
ViewBox SliderBand(const ChronicleLayout& layout, int band) {
    ViewBox box = layout.slider;
    if (band > box.h) {
        box.y -= (band - box.h) / 2;
        box.h = band;
    }
    return box;
}

bool ChronicleControl::Pointer(const ChronicleLayout& layout, int x, int y, bool down, int band) {
    if (!open_) return false;
    // Runs first on every event, releases included, because it keeps pressing_ up to date.
    if (ChartPress(layout, x, y, down)) return true;
    if (!down) {
        dragging_ = false;
        return false;
    }
    // The band matters only for starting a drag; once begun, it follows x even when the pointer
    // strays off the slider.
    if (!dragging_ && !SliderBand(layout, band).Contains(x, y)) return false;
    dragging_ = true;
    playing_ = false;
    const std::size_t before = shown_;
    Show(TurnAtSlider(layout, turns_, x));
    return shown_ != before;
}

bool ChronicleControl::ChartPress(const ChronicleLayout& layout, int x, int y, bool down) {
    // A press, not a move with the pointer held down.
    const bool press = down && !pressing_;
    // Set before the early return, or a held pointer would count as a new press at each move.
    pressing_ = down;
    if (!press || dragging_ || layout.chartsShown >= kChronicleCharts ||
        !layout.charts.Contains(x, y))
        return false;
    chart_ = (chart_ + 1) % kChronicleCharts;
    return true;
}

// Whole turns are shown and the fraction is kept: at pace 5, a call of 0.25 seconds owes 1.25,
// shows 1 turn and carries 0.25.
bool ChronicleControl::Pass(double seconds) {
    if (!open_ || !playing_ || seconds <= 0) return false;
    owed_ += seconds * pace();
    const auto steps = static_cast<std::size_t>(owed_);
    if (steps == 0) return false;
    owed_ -= static_cast<double>(steps);
    const std::size_t before = shown_;
    Show(shown_ + steps);
    if (turns_ == 0 || shown_ + 1 >= turns_) playing_ = false;
    return shown_ != before;
}

std::string ChronicleControl::Hint(bool narrow) const {
    // Names what Space will do next, not the present state.
    const std::string play = playing_ ? "PAUSE" : "PLAY";
    const std::string pace = std::to_string(this->pace()) + "/S";
    if (narrow) return "<- ->  SPACE " + play + " " + pace + "  ESC";
    return "<- -> TURN  SPACE " + play + " (" + pace + ", +/-)  F12 CHART  S CSV  ESC BACK";
}

}  // namespace veldoria
