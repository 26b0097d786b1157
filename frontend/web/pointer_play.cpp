#include "frontend/web/pointer_play.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <utility>

#include "frontend/keypad.h"
#include "frontend/pad_button.h"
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

// The view's layout as the page reads it: the picture, and the keypad with
// its keys when it shows (pad not null).
std::array<int, shared::View::kSize> ViewOf(const Rect& picture, ScaleMode mode,
                                            const PadPlacement* pad, const PadLayout& layout) {
    using shared::View;
    std::array<int, View::kSize> view{};
    view[View::kPictureX] = picture.x;
    view[View::kPictureY] = picture.y;
    view[View::kPictureW] = picture.w;
    view[View::kPictureH] = picture.h;
    view[View::kMode] = ScaleNumber(mode);
    if (pad == nullptr) return view;
    view[View::kPadX] = pad->pad.x;
    view[View::kPadY] = pad->pad.y;
    view[View::kPadW] = pad->pad.w;
    view[View::kPadH] = pad->pad.h;
    view[View::kPadTall] = pad->tall ? 1 : 0;
    for (std::size_t i = 0; i < layout.keys.size() && i < kPadKeys.size(); ++i) {
        const std::size_t at = View::kKeys + View::kKeyStride * i;
        view[at] = layout.keys[i].x;
        view[at + 1] = layout.keys[i].y;
        view[at + 2] = layout.keys[i].w;
        view[at + 3] = layout.keys[i].h;
    }
    return view;
}

}  // namespace

PointerPlay::PointerPlay(std::function<CityGuide()> makeGuide, PageSettings& settings)
    : settings_(settings),
      model_(
          std::move(makeGuide), [&settings] { return settings.settings().keypad; },
          [&settings](KeypadMode mode) {
              settings.Change("keypad", std::string(KeypadModeName(mode)));
          }) {
    g_pointing = this;
    // The scale and the keypad setting move the picture and the keypad.
    settings_.changed = [this] {
        if (placed_) Place(w_, h_, minKey_, gap_);
    };
}

PointerPlay::~PointerPlay() {
    settings_.changed = nullptr;
    if (g_pointing == this) g_pointing = nullptr;
}

void PointerPlay::Waiting(const KeyWait& wait) {
    if (!model_.Waiting(wait)) return;
    std::array<char, kPadKeys.size() + 1> lit{};
    for (std::size_t i = 0; i < kPadKeys.size(); ++i)
        lit[i] = PadKeyLit(wait, kPadKeys[i]) ? '1' : '0';
    veldoria_web_waiting(KindNumber(wait.kind), lit.data());
    Tell();
}

void PointerPlay::Hints(const std::vector<KeyHint>& hints) {
    model_.Hints(hints);
}

void PointerPlay::Shown() {
    model_.Shown();
    Tell();
}

void PointerPlay::Place(int w, int h, int minKey, int gap) {
    placed_ = true;
    w_ = w;
    h_ = h;
    minKey_ = minKey;
    gap_ = gap;
    model_.PlaceInView(w, h, minKey, gap, settings_.settings().scale);
    Tell();
}

int PointerPlay::Give(const std::vector<KeyEvent>& keys) {
    if (press)
        for (const KeyEvent& key : keys) press(key);
    Tell();
    return static_cast<int>(keys.size());
}

int PointerPlay::Click(double x, double y) {
    return Give(model_.Click(x, y));
}

void PointerPlay::Point(double x, double y) {
    model_.Point(x, y);
    Tell();
}

void PointerPlay::Leave(bool touch) {
    model_.Leave(touch);
    Tell();
}

void PointerPlay::UsedWithoutKeyboard() {
    model_.UsedWithoutKeyboard();
    Tell();
}

void PointerPlay::ToggleKeypad() {
    model_.ToggleKeypad();
    Tell();
}

int PointerPlay::Button(int button) {
    return Give(model_.Act(PlayAction(static_cast<PadButton>(button))));
}

void PointerPlay::MoveGamepad(double stickX, double stickY, int padX, int padY, double seconds) {
    model_.MoveGamepad(stickX, stickY, padX, padY, seconds);
    Tell();
}

void PointerPlay::Tell() {
    using shared::View;
    const unsigned changes = model_.TakeChanges();
    if (changes & PointerModel::kLine) {
        const std::vector<std::uint8_t> outline = model_.Outline();
        veldoria_web_city_line(model_.line().c_str(), outline.empty() ? nullptr : outline.data(),
                               kScreenWidth, kScreenHeight);
    }
    if (!placed_) return;
    // What the layout is now, told when it differs from what the page has.
    const auto view =
        ViewOf(model_.picture(), model_.pictureMode(),
               model_.keypadShown() ? &model_.keypadPlace() : nullptr, model_.keypadLayout());
    if (!viewSent_ || view != view_) {
        viewSent_ = true;
        view_ = view;
        veldoria_web_layout(view_.data());
    }
    // The gamepad's pointer, told when it moved or the view changed.
    using shared::Pointer;
    std::array<double, Pointer::kSize> pointer{};
    const GamepadPointer& pad = model_.gamepad();
    if (pad.shown()) {
        pointer[Pointer::kShown] = 1;
        pointer[Pointer::kX] = pad.x();
        pointer[Pointer::kY] = pad.y();
        std::size_t at = Pointer::kBars;
        for (const Rect& r : model_.Cross()) {
            pointer[at++] = r.x;
            pointer[at++] = r.y;
            pointer[at++] = r.w;
            pointer[at++] = r.h;
        }
    }
    pointer[Pointer::kKey] = pad.shown() ? model_.PointedKey() : -1;
    if (pointer != pointer_) {
        pointer_ = pointer;
        veldoria_web_pointer(pointer_.data());
    }
}

}  // namespace veldoria::web

// What the page calls.  Each returns at once (none may yield: the game may
// be asleep in one of its waits when they run).  What they change comes back
// through the page's imports (veldoria_web_city_line, veldoria_web_layout,
// veldoria_web_pointer), once per change.
extern "C" {

using veldoria::web::g_pointing;

// The offsets of the arrays the game hands the page, as JSON (valid for the
// whole run): the page reads it once, at start.
EMSCRIPTEN_KEEPALIVE const char* veldoria_web_layouts() {
    static const std::string json = veldoria::web::shared::LayoutsJson();
    return json.c_str();
}

// A click or tap at view pixel (x, y): the keys it gives (a key of the
// keypad, or what the picture there gives) go to the game; how many.
EMSCRIPTEN_KEEPALIVE int veldoria_web_click(double x, double y) {
    return g_pointing != nullptr ? g_pointing->Click(x, y) : 0;
}

// The pointer over view pixel (x, y).
EMSCRIPTEN_KEEPALIVE void veldoria_web_point(double x, double y) {
    if (g_pointing != nullptr) g_pointing->Point(x, y);
}

// The pointer left the view: touch 1 when a finger was lifted (the city
// tapped stays named), 0 for a mouse.
EMSCRIPTEN_KEEPALIVE void veldoria_web_leave(int touch) {
    if (g_pointing != nullptr) g_pointing->Leave(touch != 0);
}

// The player used the picture without the keyboard (a touch, a gamepad):
// 0 once the game knows, -1 before it is ready for the pointer.
EMSCRIPTEN_KEEPALIVE int veldoria_web_used() {
    if (g_pointing == nullptr) return -1;
    g_pointing->UsedWithoutKeyboard();
    return 0;
}

// The keypad on when it is hidden, off when it shows.
EMSCRIPTEN_KEEPALIVE void veldoria_web_toggle_keypad() {
    if (g_pointing != nullptr) g_pointing->ToggleKeypad();
}

// Lay out a view of w x h pixels, the keypad's keys at least minKey pixels
// each way with gap pixels between them: the layout comes through
// veldoria_web_layout when it changed.  1 when the pointer laid it out; 0
// before the game plays (a recording watched has no pointer), when the sharp
// picture fills the view.
EMSCRIPTEN_KEEPALIVE int veldoria_web_place(int w, int h, int minKey, int gap) {
    if (g_pointing != nullptr) {
        g_pointing->Place(w, h, minKey, gap);
        return 1;
    }
    const veldoria::Placement place = veldoria::PlacePicture(veldoria::ScaleMode::Sharp, w, h);
    static std::array<int, veldoria::web::shared::View::kSize> view{};
    view = veldoria::web::ViewOf(place.rect, place.mode, nullptr, veldoria::PadLayout{});
    veldoria_web_layout(view.data());
    return 0;
}

// The gamepad's pointer moved by a stick (axes -1 to 1) and a d-pad (-1, 0
// or 1 each way) for seconds.
EMSCRIPTEN_KEEPALIVE void veldoria_web_gamepad_move(double stickX, double stickY, int padX,
                                                    int padY, double seconds) {
    if (g_pointing != nullptr) g_pointing->MoveGamepad(stickX, stickY, padX, padY, seconds);
}

// A button of the gamepad pressed (numbered as the standard layout numbers
// them): the pointer shows (at the picture's centre the first time), then
// what the button asks for in play; how many keys it gave the game (a click
// where the pointer is, Esc, Enter).
EMSCRIPTEN_KEEPALIVE int veldoria_web_gamepad_button(int button) {
    return g_pointing != nullptr ? g_pointing->Button(button) : 0;
}

// The keypad's keys, for the page to build (laid out as shared::Keypad):
// where they go comes with veldoria_web_layout.
EMSCRIPTEN_KEEPALIVE const int* veldoria_web_keypad() {
    using veldoria::web::shared::Keypad;
    static std::vector<int> table;
    if (!table.empty()) return table.data();
    table.assign(Keypad::kKeys + Keypad::kKeyStride * veldoria::kPadKeys.size(), 0);
    table[Keypad::kCount] = static_cast<int>(veldoria::kPadKeys.size());
    for (std::size_t i = 0; i < veldoria::kPadKeys.size(); ++i) {
        const veldoria::PadKey& key = veldoria::kPadKeys[i];
        const veldoria::KeyEvent event = veldoria::KeyFor(key.key);
        int* entry = table.data() + Keypad::kKeys + Keypad::kKeyStride * i;
        entry[Keypad::kCharacter] = event.character;
        entry[Keypad::kScan] = event.scan;
        entry[Keypad::kCap] = static_cast<int>(reinterpret_cast<std::uintptr_t>(key.cap.data()));
        entry[Keypad::kCapLength] = static_cast<int>(key.cap.size());
    }
    return table.data();
}

}  // extern "C"
