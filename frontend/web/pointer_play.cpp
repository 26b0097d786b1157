#include "frontend/web/pointer_play.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "frontend/keypad.h"
#include "frontend/keypad_fit.h"
#include "frontend/pad_button.h"
#include "frontend/palettes.h"
#include "frontend/pointer.h"
#include "frontend/web/imports.h"

namespace veldoria::web {

namespace {

// The page's one PointerPlay, for the exported functions below.
PointerPlay* g_pointing = nullptr;

int KindNumber(KeyWait::Kind kind) {
    switch (kind) {
        case KeyWait::Kind::AnyKey:
            return 1;
        case KeyWait::Kind::Keys:
            return 2;
        case KeyWait::Kind::City:
            return 3;
        default:
            return 0;
    }
}

int ScaleNumber(ScaleMode mode) {
    switch (mode) {
        case ScaleMode::Integer:
            return 1;
        case ScaleMode::Nearest:
            return 2;
        default:
            return 0;
    }
}

// Keys for the page: their count, then each as character | scan code << 8,
// in a buffer valid until the next call.
const int* KeysFor(const std::vector<KeyEvent>& given) {
    static std::vector<int> keys;
    keys.assign(1, static_cast<int>(given.size()));
    for (const KeyEvent& key : given) keys.push_back(key.character | key.scan << 8);
    return keys.data();
}

}  // namespace

PointerPlay::PointerPlay(std::function<CityGuide()> makeGuide, PageSettings& settings)
    : guide_(std::move(makeGuide)), settings_(settings) {
    g_pointing = this;
}

PointerPlay::~PointerPlay() {
    if (g_pointing == this) g_pointing = nullptr;
}

void PointerPlay::Waiting(const KeyWait& wait) {
    if (wait == wait_) return;
    wait_ = wait;
    std::array<char, kPadKeys.size() + 1> lit{};
    for (std::size_t i = 0; i < kPadKeys.size(); ++i)
        lit[i] = PadKeyLit(wait_, kPadKeys[i]) ? '1' : '0';
    veldoria_web_waiting(KindNumber(wait_.kind), lit.data());
}

void PointerPlay::Hints(const std::vector<KeyHint>& hints) {
    hints_ = hints;
}

void PointerPlay::Shown() {
    if (hovered_ != 0) Describe();
}

void PointerPlay::Place(int w, int h, int minKey, int gap) {
    viewW_ = w;
    viewH_ = h;
    Rect area{0, 0, w, h};
    // The keypad's room is kept only where the keypad shows: from the start
    // on a touch screen (the page tells of it at once), after the first
    // click with a mouse.  A page played with the keyboard alone keeps the
    // whole view for the picture.
    if (KeypadShows(settings_.settings().keypad, padUsed_)) {
        // Keys a finger can hit, as many columns as suit the view: the
        // layout is in the view's pixels.
        FittedKeypad fitted = FitKeypad(w, h, minKey, gap);
        area = fitted.area;
        pad_ = {{area.x, area.y, area.w, area.h}, fitted.pad, fitted.layout.tall};
        padLayout_ = std::move(fitted.layout);
    }
    picture_ = PlacePicture(settings_.settings().scale, area.w, area.h);
    picture_.rect.x += area.x;
    picture_.rect.y += area.y;
}

std::optional<PadPlacement> PointerPlay::keypad() const {
    if (!KeypadShows(settings_.settings().keypad, padUsed_)) return std::nullopt;
    return pad_;
}

bool PointerPlay::UsedWithoutKeyboard() {
    if (padUsed_) return false;
    padUsed_ = true;
    return KeypadShows(settings_.settings().keypad, padUsed_);
}

void PointerPlay::ToggleKeypad() {
    settings_.Change("keypad", KeypadShows(settings_.settings().keypad, padUsed_) ? "off" : "on");
}

int PointerPlay::KeyAt(double x, double y) const {
    if (!keypad()) return -1;
    return PadKeyAtOutput(padLayout_, pad_.pad, x, y).value_or(-1);
}

std::vector<KeyEvent> PointerPlay::Click(double x, double y) {
    if (keypad()) {
        if (const auto key = PadKeyAtOutput(padLayout_, pad_.pad, x, y)) {
            if (*key < 0) return {};
            return {KeyFor(kPadKeys[static_cast<std::size_t>(*key)].key)};
        }
    }
    const auto at = PictureAt(picture_.rect, x, y);
    if (!at) return {};
    UsedWithoutKeyboard();
    Point(x, y);
    return KeysForClick(wait_, hints_, guide().map, at->x, at->y);
}

bool PointerPlay::MoveGamepad(double stickX, double stickY, int padX, int padY, double seconds) {
    if (!gamepad_.Step(stickX, stickY, padX, padY, seconds, viewW_, viewH_, picture_.rect))
        return false;
    Point(gamepad_.x(), gamepad_.y());
    return true;
}

void PointerPlay::JumpToKey(int step) {
    if (!keypad()) return;
    if (gamepad_.JumpToKey(wait_, step, padLayout_, pad_.pad) >= 0)
        Point(gamepad_.x(), gamepad_.y());
}

int PointerPlay::Point(double x, double y) {
    const auto at = PictureAt(picture_.rect, x, y);
    const int city = at ? guide().map.CityAt(at->x, at->y) : 0;
    if (city != hovered_) {
        hovered_ = city;
        Describe();
    }
    return city;
}

void PointerPlay::Describe() {
    const std::string line =
        hovered_ != 0 && guide().describe ? guide().describe(hovered_) : std::string();
    if (line == line_) return;
    line_ = line;
    // Neighbours are outlined only while the city is named: before the deal
    // there is nothing to point at.
    std::vector<std::uint8_t> overlay;
    if (!line_.empty()) overlay = NeighbourOutlineRgba(guide(), hovered_);
    veldoria_web_city_line(line_.c_str(), overlay.empty() ? nullptr : overlay.data(), kScreenWidth,
                           kScreenHeight);
}

}  // namespace veldoria::web

// What the page calls.  Each returns at once (none may yield: the game may
// be asleep in one of its waits when they run).
extern "C" {

using veldoria::web::g_pointing;
using veldoria::web::KeysFor;

// The keys for a click or tap at view pixel (x, y) (a key of the keypad,
// or what the picture there gives).
EMSCRIPTEN_KEEPALIVE const int* veldoria_web_click(double x, double y) {
    return KeysFor(g_pointing != nullptr ? g_pointing->Click(x, y)
                                         : std::vector<veldoria::KeyEvent>{});
}

// The pointer over view pixel (x, y) (x < 0 when it left the view): the city
// there, 0 for none.
EMSCRIPTEN_KEEPALIVE int veldoria_web_point(double x, double y) {
    return g_pointing != nullptr ? g_pointing->Point(x, y) : 0;
}

// The player used the picture without the keyboard (a touch, a gamepad):
// 1 when the keypad shows from now on, 0 when nothing changed, -1 before
// the game is ready for the pointer.
EMSCRIPTEN_KEEPALIVE int veldoria_web_used() {
    if (g_pointing == nullptr) return -1;
    return g_pointing->UsedWithoutKeyboard() ? 1 : 0;
}

// The keypad on when it is hidden, off when it shows.
EMSCRIPTEN_KEEPALIVE void veldoria_web_toggle_keypad() {
    if (g_pointing != nullptr) g_pointing->ToggleKeypad();
}

// Lay out a view of w x h pixels, the keypad's keys at least minKey pixels
// each way with gap pixels between them: the picture's x, y, w, h, its scale
// mode (0 sharp, 1 integer, 2 nearest), then the keypad's x, y, w, h and 1
// when its keys stand in more rows than columns (all 0 while it is hidden),
// then each key's box (x, y, w, h within the keypad), in the order of the
// keypad's table.  Valid until the next call.
EMSCRIPTEN_KEEPALIVE const int* veldoria_web_place(int w, int h, int minKey, int gap) {
    constexpr std::size_t kHead = 10;
    static std::array<int, kHead + 4 * veldoria::kPadKeys.size()> out{};
    out.fill(0);
    veldoria::Placement place = veldoria::PlacePicture(veldoria::ScaleMode::Sharp, w, h);
    veldoria::PadPlacement pad;
    const veldoria::PadLayout* keys = nullptr;
    if (g_pointing != nullptr) {
        g_pointing->Place(w, h, minKey, gap);
        place = g_pointing->picture();
        if (const auto shown = g_pointing->keypad()) {
            pad = *shown;
            keys = &g_pointing->keypadLayout();
        }
    }
    const int values[kHead] = {place.rect.x,
                               place.rect.y,
                               place.rect.w,
                               place.rect.h,
                               veldoria::web::ScaleNumber(place.mode),
                               pad.pad.x,
                               pad.pad.y,
                               pad.pad.w,
                               pad.pad.h,
                               pad.tall ? 1 : 0};
    std::copy(std::begin(values), std::end(values), out.begin());
    for (std::size_t i = 0;
         keys != nullptr && i < keys->keys.size() && i < veldoria::kPadKeys.size(); ++i) {
        const veldoria::PadBox& b = keys->keys[i];
        const int box[4] = {b.x, b.y, b.w, b.h};
        std::copy(std::begin(box), std::end(box), out.begin() + static_cast<long>(kHead + 4 * i));
    }
    return out.data();
}

// The gamepad's pointer moved by a stick (axes -1 to 1) and a d-pad (-1, 0
// or 1 each way) for seconds: 1 when it moved.
EMSCRIPTEN_KEEPALIVE int veldoria_web_gamepad_move(double stickX, double stickY, int padX, int padY,
                                                   double seconds) {
    return g_pointing != nullptr && g_pointing->MoveGamepad(stickX, stickY, padX, padY, seconds)
               ? 1
               : 0;
}

// A button of the gamepad pressed (numbered as the standard layout numbers
// them): the pointer shows (at the picture's centre the first time), then
// what the button asks for in play.  The keys it gives (a click where the
// pointer is, Esc, Enter) as veldoria_web_click gives them.
EMSCRIPTEN_KEEPALIVE const int* veldoria_web_gamepad_button(int button) {
    using veldoria::PadAction;
    std::vector<veldoria::KeyEvent> keys;
    const PadAction action = veldoria::PlayAction(static_cast<veldoria::PadButton>(button));
    if (g_pointing == nullptr || action == PadAction::None) return KeysFor(keys);
    g_pointing->UsedWithoutKeyboard();
    g_pointing->gamepad().Show(g_pointing->picture().rect);
    veldoria::GamepadPointer& pad = g_pointing->gamepad();
    switch (action) {
        case PadAction::Click:
            keys = g_pointing->Click(pad.x(), pad.y());
            break;
        case PadAction::Escape:
        case PadAction::Enter:
            keys = {veldoria::KeyFor(veldoria::PadActionKey(action))};
            break;
        case PadAction::PreviousKey:
        case PadAction::NextKey:
            g_pointing->JumpToKey(action == PadAction::NextKey ? 1 : -1);
            break;
        case PadAction::ToggleKeypad:
            g_pointing->ToggleKeypad();
            break;
        default:
            break;
    }
    return KeysFor(keys);
}

// The gamepad's pointer for a view height pixels tall: 0 while it never
// showed; else 1, its x and y, then its cross as eight bars (x, y, w, h),
// the four black ones of its edge first, then the keypad key it is on (-1
// for none).  Valid until the next call.
EMSCRIPTEN_KEEPALIVE const double* veldoria_web_gamepad_pointer(int height) {
    static double out[3 + 8 * 4 + 1];
    out[0] = 0;
    if (g_pointing == nullptr || !g_pointing->gamepad().shown()) return out;
    const veldoria::GamepadPointer& pad = g_pointing->gamepad();
    out[0] = 1;
    out[1] = pad.x();
    out[2] = pad.y();
    double* bar = out + 3;
    for (const veldoria::Rect& r : veldoria::PointerCross(pad.x(), pad.y(), height)) {
        *bar++ = r.x;
        *bar++ = r.y;
        *bar++ = r.w;
        *bar++ = r.h;
    }
    *bar = g_pointing->KeyAt(pad.x(), pad.y());
    return out;
}

// The keypad's keys, for the page to build: their number, then for each its
// character, scan code, and cap (address and length).  Where they go comes
// with veldoria_web_place.
EMSCRIPTEN_KEEPALIVE const int* veldoria_web_keypad() {
    static std::vector<int> table;
    if (!table.empty()) return table.data();
    table.push_back(static_cast<int>(veldoria::kPadKeys.size()));
    for (const veldoria::PadKey& key : veldoria::kPadKeys) {
        const veldoria::KeyEvent event = veldoria::KeyFor(key.key);
        table.insert(table.end(),
                     {event.character, event.scan,
                      static_cast<int>(reinterpret_cast<std::uintptr_t>(key.cap.data())),
                      static_cast<int>(key.cap.size())});
    }
    return table.data();
}

}  // extern "C"
