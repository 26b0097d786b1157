#include "frontend/pointer_model.h"

#include <utility>

#include "frontend/keypad_fit.h"
#include "frontend/pointer.h"

namespace veldoria {

PointerModel::PointerModel(std::function<CityGuide()> makeGuide,
                           std::function<KeypadMode()> keypadMode,
                           std::function<void(KeypadMode)> setKeypad)
    : guide_(std::move(makeGuide)),
      keypadMode_(std::move(keypadMode)),
      setKeypad_(std::move(setKeypad)) {}

bool PointerModel::Waiting(const KeyWait& wait) {
    if (wait == wait_) return false;
    wait_ = wait;
    changes_ |= kKeypad;
    return true;
}

void PointerModel::Hints(const std::vector<KeyHint>& hints) {
    hints_ = hints;
}

void PointerModel::Shown() {
    if (hovered_ != 0) Describe();
}

Rect PointerModel::PlaceInWindow(int w, int h) {
    viewW_ = w;
    viewH_ = h;
    // The keypad's place is kept before it first shows, so the picture does
    // not move under the click that brings it up.
    if (!KeypadPlaceKept(keypadMode_())) return Rect{0, 0, w, h};
    const PadPlacement place = PlaceKeypad(w, h);
    if (padLayout_.tall != place.tall || padLayout_.keys.empty()) {
        padLayout_ = LayoutKeypad(place.tall);
        changes_ |= kKeypad;
    }
    if (!(place.picture == padPlace_.picture && place.pad == padPlace_.pad)) changes_ |= kLayout;
    padPlace_ = place;
    const PadBox& a = padPlace_.picture;
    return Rect{a.x, a.y, a.w, a.h};
}

void PointerModel::SetPicture(const Rect& picture) {
    picture_ = picture;
}

void PointerModel::PlaceInView(int w, int h, int minKey, int gap, ScaleMode scale) {
    viewW_ = w;
    viewH_ = h;
    inView_ = ViewPlace{minKey, gap, scale};
    padPlace_ = {};
    Rect area{0, 0, w, h};
    // The keypad's room is kept only where the keypad shows: from the start
    // on a touch screen (the page tells of it at once), after the first
    // click with a mouse.  A page played with the keyboard alone keeps the
    // whole view for the picture.
    if (keypadShown()) {
        // Keys a finger can hit, as many columns as suit the view: the
        // layout is in the view's pixels.
        FittedKeypad fitted = FitKeypad(w, h, minKey, gap);
        area = fitted.area;
        padPlace_ = {{area.x, area.y, area.w, area.h}, fitted.pad, fitted.layout.tall};
        padLayout_ = std::move(fitted.layout);
    }
    Placement placed = PlacePicture(scale, area.w, area.h);
    placed.rect.x += area.x;
    placed.rect.y += area.y;
    picture_ = placed.rect;
    pictureMode_ = placed.mode;
}

bool PointerModel::keypadShown() const {
    return KeypadShows(keypadMode_(), padUsed_);
}

bool PointerModel::UsedWithoutKeyboard() {
    if (padUsed_) return false;
    padUsed_ = true;
    const bool shows = keypadShown();
    if (shows) {
        changes_ |= kKeypad | kLayout;
        if (inView_) PlaceInView(viewW_, viewH_, inView_->minKey, inView_->gap, inView_->scale);
    }
    return shows;
}

void PointerModel::ToggleKeypad() {
    setKeypad_(keypadShown() ? KeypadMode::Off : KeypadMode::On);
    changes_ |= kKeypad | kLayout;
}

std::optional<int> PointerModel::KeypadKeyAt(double x, double y) const {
    if (!keypadShown()) return std::nullopt;
    return PadKeyAtOutput(padLayout_, padPlace_.pad, x, y);
}

std::vector<std::uint8_t> PointerModel::KeypadPicture() const {
    return DrawKeypad(padLayout_, wait_, gamepad_.focus());
}

bool PointerModel::Point(double x, double y) {
    const auto at = veldoria::PictureAt(picture_, x, y);
    const int city = at ? guide_.get().map.CityAt(at->x, at->y) : 0;
    if (city == hovered_) return false;
    hovered_ = city;
    Describe();
    return true;
}

void PointerModel::Leave(bool touch) {
    if (!touch) Point(-1, -1);
}

std::vector<KeyEvent> PointerModel::Click(double x, double y) {
    if (const auto key = KeypadKeyAt(x, y)) {
        if (*key < 0) return {};
        return {KeyFor(kPadKeys[static_cast<std::size_t>(*key)].key)};
    }
    const auto at = veldoria::PictureAt(picture_, x, y);
    if (!at) return {};
    // The city is named before its keys count, so a tap names it too; and
    // before the keypad the click may bring moves the picture on the page.
    Point(x, y);
    UsedWithoutKeyboard();
    return KeysForClick(wait_, hints_, guide_.get().map, at->x, at->y);
}

std::vector<KeyEvent> PointerModel::Act(PadAction action) {
    if (action == PadAction::None) return {};
    UsedWithoutKeyboard();
    if (!gamepad_.shown()) changes_ |= kPointer;
    gamepad_.Show(picture_);
    std::vector<KeyEvent> keys;
    switch (action) {
        case PadAction::Click:
            keys = Click(gamepad_.x(), gamepad_.y());
            break;
        case PadAction::Escape:
        case PadAction::Enter:
            keys = {KeyFor(PadActionKey(action))};
            break;
        case PadAction::PreviousKey:
        case PadAction::NextKey:
            JumpToKey(action == PadAction::NextKey ? 1 : -1);
            break;
        case PadAction::ToggleKeypad:
            ToggleKeypad();
            break;
        default:
            Point(gamepad_.x(), gamepad_.y());
            break;
    }
    return keys;
}

bool PointerModel::MoveGamepad(double stickX, double stickY, int padX, int padY, double seconds) {
    if (!gamepad_.Step(stickX, stickY, padX, padY, seconds, viewW_, viewH_, picture_)) return false;
    changes_ |= kPointer;
    UsedWithoutKeyboard();
    Point(gamepad_.x(), gamepad_.y());
    return true;
}

void PointerModel::JumpToKey(int step) {
    if (!keypadShown()) return;
    if (gamepad_.JumpToKey(wait_, step, padLayout_, padPlace_.pad) < 0) return;
    changes_ |= kKeypad | kPointer;
    Point(gamepad_.x(), gamepad_.y());
}

unsigned PointerModel::TakeChanges() {
    return std::exchange(changes_, 0U);
}

void PointerModel::Describe() {
    const CityGuide& guide = guide_.get();
    std::string line = hovered_ != 0 && guide.describe ? guide.describe(hovered_) : std::string();
    if (line == line_) return;
    // Neighbours are outlined only while the city is named: before the deal
    // (the title picture) there is no map to outline.
    line_ = std::move(line);
    changes_ |= kLine;
}

std::vector<std::uint8_t> PointerModel::Outline() {
    if (line_.empty()) return {};
    return NeighbourOutlineRgba(guide_.get(), hovered_);
}

std::array<Rect, 8> PointerModel::Cross() const {
    return PointerCross(gamepad_.x(), gamepad_.y(), viewH_);
}

int PointerModel::PointedKey() const {
    return KeypadKeyAt(gamepad_.x(), gamepad_.y()).value_or(-1);
}

}  // namespace veldoria
