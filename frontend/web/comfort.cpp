#include "frontend/web/comfort.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <utility>

#include "frontend/keypad.h"
#include "frontend/palettes.h"
#include "frontend/pointer.h"
#include "frontend/web/imports.h"

namespace veldoria::web {

namespace {

// The page's one Comfort, for the exported functions below.
Comfort* g_comfort = nullptr;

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

}  // namespace

Comfort::Comfort(std::function<CityGuide()> makeGuide, SettingsStore& store, Settings saved,
                 Settings run)
    : makeGuide_(std::move(makeGuide)),
      store_(store),
      saved_(std::move(saved)),
      run_(std::move(run)) {
    g_comfort = this;
    const auto palette = PaletteByName(run_.palette);
    colours_ = palette ? palette->colours : kEgaPalette;
    TellPage();
}

Comfort::~Comfort() {
    if (g_comfort == this) g_comfort = nullptr;
}

void Comfort::Waiting(const KeyWait& wait) {
    if (wait == wait_) return;
    wait_ = wait;
    std::array<char, kPadKeys.size() + 1> lit{};
    for (std::size_t i = 0; i < kPadKeys.size(); ++i)
        lit[i] = PadKeyLit(wait_, kPadKeys[i]) ? '1' : '0';
    veldoria_web_waiting(KindNumber(wait_.kind), lit.data());
}

void Comfort::Hints(const std::vector<KeyHint>& hints) {
    hints_ = hints;
}

void Comfort::Shown() {
    if (hovered_ != 0) Describe();
}

void Comfort::Service() {
    if (!saveWanted_) return;
    saveWanted_ = false;
    store_.Save(saved_);
}

const CityGuide& Comfort::guide() {
    if (!guide_) guide_ = makeGuide_ ? makeGuide_() : CityGuide{};
    return *guide_;
}

std::vector<KeyEvent> Comfort::Click(int x, int y) {
    return KeysForClick(wait_, hints_, guide().map, x, y);
}

int Comfort::Point(int x, int y) {
    const int city = guide().map.CityAt(x, y);
    if (city != hovered_) {
        hovered_ = city;
        Describe();
    }
    return city;
}

void Comfort::Describe() {
    const std::string line =
        hovered_ != 0 && guide().describe ? guide().describe(hovered_) : std::string();
    if (line == line_) return;
    line_ = line;
    // Neighbours are outlined only while the city is named: before the deal
    // there is nothing to point at.
    std::vector<std::uint8_t> overlay;
    if (!line_.empty()) {
        overlay.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4, 0);
        for (const OutlinePixel& p : NeighbourOutlines(guide(), hovered_)) {
            const std::uint32_t rgb = p.yellow ? kOutlineYellow : kOutlineBlack;
            std::uint8_t* px = &overlay[(static_cast<std::size_t>(p.y) * kScreenWidth +
                                         static_cast<std::size_t>(p.x)) *
                                        4];
            px[0] = static_cast<std::uint8_t>(rgb >> 16);
            px[1] = static_cast<std::uint8_t>(rgb >> 8);
            px[2] = static_cast<std::uint8_t>(rgb);
            px[3] = 255;
        }
    }
    veldoria_web_city_line(line_.c_str(), overlay.empty() ? nullptr : overlay.data(), kScreenWidth,
                           kScreenHeight);
}

bool Comfort::Change(const std::string& key, const std::string& value) {
    // The page has no window of its own to size or to start in full screen.
    if (key == "width" || key == "height" || key == "fullscreen") return false;
    const ParsedSettings parsed = ParseSettings(key + " = " + value, run_);
    if (!parsed.problems.empty()) return false;
    if (parsed.settings == run_) return true;
    saved_ = CarryChanges(saved_, run_, parsed.settings);
    run_ = parsed.settings;
    saveWanted_ = true;
    const auto palette = PaletteByName(run_.palette);
    const auto colours = palette ? palette->colours : kEgaPalette;
    const bool recolour = colours != colours_;
    colours_ = colours;
    TellPage();
    if (recolour && redraw) redraw();
    return true;
}

void Comfort::TellPage() const {
    // The names are the settings file's words, string literals all.
    veldoria_web_settings(ScaleModeName(run_.scale).data(), run_.palette.c_str(), run_.volume,
                          run_.mute ? 1 : 0, KeypadModeName(run_.keypad).data(),
                          run_.gamepad ? 1 : 0, colours_.data());
}

}  // namespace veldoria::web

// What the page calls.  Each returns at once (none may yield: the game may
// be asleep in one of its waits when they run).
extern "C" {

using veldoria::web::g_comfort;

// The keys for a click or tap at picture point (x, y): their count, then
// each as character | scan code << 8, in a buffer valid until the next call.
EMSCRIPTEN_KEEPALIVE const int* veldoria_web_click(int x, int y) {
    static std::vector<int> keys;
    keys.assign(1, 0);
    if (g_comfort == nullptr) return keys.data();
    for (const veldoria::KeyEvent& key : g_comfort->Click(x, y)) {
        keys.push_back(key.character | key.scan << 8);
    }
    keys[0] = static_cast<int>(keys.size()) - 1;
    return keys.data();
}

// The pointer over picture point (x, y) (x < 0 when it left the picture):
// the city there, 0 for none.
EMSCRIPTEN_KEEPALIVE int veldoria_web_point(int x, int y) {
    return g_comfort != nullptr ? g_comfort->Point(x, y) : 0;
}

// One setting changed by the page's controls: 1 taken, 0 refused.
EMSCRIPTEN_KEEPALIVE int veldoria_web_change(const char* key, const char* value) {
    return g_comfort != nullptr && g_comfort->Change(key, value) ? 1 : 0;
}

// Where the picture (and the keypad, when it shows) go in an output of w x h
// pixels: picture x, y, w, h, its scale mode (0 sharp, 1 integer, 2
// nearest), then the keypad's x, y, w, h and 1 when it stands beside the
// picture (all 0 without the keypad).  Valid until the next call.
EMSCRIPTEN_KEEPALIVE const int* veldoria_web_place(int w, int h, int keypad) {
    static int out[10];
    veldoria::Rect area{0, 0, w, h};
    veldoria::PadPlacement pad;
    if (keypad != 0) {
        pad = veldoria::PlaceKeypad(w, h);
        area = {pad.picture.x, pad.picture.y, pad.picture.w, pad.picture.h};
    }
    veldoria::Placement place =
        g_comfort != nullptr ? g_comfort->Place(area.w, area.h)
                             : veldoria::PlacePicture(veldoria::ScaleMode::Sharp, area.w, area.h);
    const int values[10] = {place.rect.x + area.x,
                            place.rect.y + area.y,
                            place.rect.w,
                            place.rect.h,
                            veldoria::web::ScaleNumber(place.mode),
                            pad.pad.x,
                            pad.pad.y,
                            pad.pad.w,
                            pad.pad.h,
                            pad.tall ? 1 : 0};
    std::copy(std::begin(values), std::end(values), out);
    return out;
}

// The keypad the desktop shows, for the page to build: the number of keys;
// then for each its character, scan code, and cap (address and length);
// then the wide layout and the tall one, each its width and height and a
// box (x, y, w, h) a key.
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
    for (const bool tall : {false, true}) {
        const veldoria::PadLayout layout = veldoria::LayoutKeypad(tall);
        table.insert(table.end(), {layout.width, layout.height});
        for (const veldoria::PadBox& b : layout.keys)
            table.insert(table.end(), {b.x, b.y, b.w, b.h});
    }
    return table.data();
}

// The name of palette i (a string literal), or null past the last.
EMSCRIPTEN_KEEPALIVE const char* veldoria_web_palette_name(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= veldoria::kPalettes.size()) return nullptr;
    return veldoria::kPalettes[static_cast<std::size_t>(i)].name.data();
}

}  // extern "C"
