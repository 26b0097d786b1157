// The functions the page calls for the chronicle: its CSV, and its view
// drawn into a picture the page shows over the game's.
#include "programs/web/page_chronicle.h"

#include <emscripten/emscripten.h>

#include "session/chronicle_view_of.h"

namespace veldoria::web {
namespace {

// Set by main for its lifetime; the page's calls find the game here.
PageChronicle* g_chronicle = nullptr;

}  // namespace

void ShareChronicle(PageChronicle* chronicle) {
    g_chronicle = chronicle;
}

}  // namespace veldoria::web

extern "C" {

using veldoria::web::g_chronicle;

// The game's record as it stands, as CSV (with the turn in progress);
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* veldoria_web_chronicle_csv() {
    if (g_chronicle == nullptr || g_chronicle->game == nullptr) return "";
    g_chronicle->csv = veldoria::ChronicleCsv(g_chronicle->chronicler->Now(*g_chronicle->game));
    return g_chronicle->csv.c_str();
}

// Open the view on the record as it stands: the number of its turns.
EMSCRIPTEN_KEEPALIVE int veldoria_web_chronicle_open() {
    if (g_chronicle == nullptr || g_chronicle->game == nullptr) return -1;
    veldoria::web::PageChronicle& c = *g_chronicle;
    c.record = c.chronicler->Now(*c.game);
    if (!c.view) c.view = veldoria::ChronicleViewOf(*c.game);
    c.control.Open(c.record.turns.size());
    return static_cast<int>(c.record.turns.size());
}

// A key in the view (character | scan code << 8): 0 nothing more to do, 1
// the view closed, 2 save the chart, 3 save the record.
EMSCRIPTEN_KEEPALIVE int veldoria_web_chronicle_key(int packed) {
    if (g_chronicle == nullptr) return 0;
    const veldoria::KeyEvent key{static_cast<std::uint8_t>(packed & 0xFF),
                                 static_cast<std::uint8_t>((packed >> 8) & 0xFF)};
    return static_cast<int>(g_chronicle->control.Key(key));
}

// A gamepad's button in the view (numbered as the standard layout): as a
// key, 0 to 3.
EMSCRIPTEN_KEEPALIVE int veldoria_web_chronicle_button(int button) {
    if (g_chronicle == nullptr) return 0;
    return static_cast<int>(g_chronicle->control.Button(static_cast<veldoria::PadButton>(button)));
}

// The pointer at (x, y) of the view's picture, pressed or not, the slider
// taking it within a band at least band pixels high (a fingertip): 1 when
// the turn shown changed.
EMSCRIPTEN_KEEPALIVE int veldoria_web_chronicle_pointer(int x, int y, int down, int band) {
    if (g_chronicle == nullptr) return 0;
    return g_chronicle->control.Pointer(g_chronicle->layout, x, y, down != 0, band) ? 1 : 0;
}

// Where the slider takes the pointer in a band at least band pixels high,
// as the view was last drawn: x, y, width and height; valid until the next
// call.
EMSCRIPTEN_KEEPALIVE const int* veldoria_web_chronicle_band(int band) {
    if (g_chronicle == nullptr) return nullptr;
    const veldoria::ViewBox box = veldoria::SliderBand(g_chronicle->layout, band);
    g_chronicle->band = {box.x, box.y, box.w, box.h};
    return g_chronicle->band.data();
}

// Play the turns on, or pause them (the page's button for touch screens):
// 1 when they now play.
EMSCRIPTEN_KEEPALIVE int veldoria_web_chronicle_play() {
    if (g_chronicle == nullptr) return 0;
    g_chronicle->control.PlayOrPause();
    return g_chronicle->control.playing() ? 1 : 0;
}

// 1 while the turns play on (they stop by themselves at the last one).
EMSCRIPTEN_KEEPALIVE int veldoria_web_chronicle_playing() {
    return g_chronicle != nullptr && g_chronicle->control.playing() ? 1 : 0;
}

// The turn shown, as an index into the record's turns.
EMSCRIPTEN_KEEPALIVE int veldoria_web_chronicle_shown() {
    return g_chronicle == nullptr ? 0 : static_cast<int>(g_chronicle->control.shown());
}

// Real time passed while open: 1 when the turn shown changed.
EMSCRIPTEN_KEEPALIVE int veldoria_web_chronicle_pass(double seconds) {
    if (g_chronicle == nullptr) return 0;
    return g_chronicle->control.Pass(seconds) ? 1 : 0;
}

// The view drawn at w x h pixels, scale of them to its unit: RGBA, valid
// until the next call (null when nothing is open).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* veldoria_web_chronicle_draw(int w, int h, int scale) {
    if (g_chronicle == nullptr || !g_chronicle->view || w <= 0 || h <= 0) return nullptr;
    veldoria::web::PageChronicle& c = *g_chronicle;
    c.layout = veldoria::LayOutChronicle(w, h, scale);
    const std::string hint = c.control.Hint(w / std::max(1, scale) < 560);
    const veldoria::ChronicleFrame frame{&c.record, c.control.shown(),
                                         c.colours ? c.colours() : veldoria::kEgaPalette, hint,
                                         c.control.chart()};
    c.view->Draw(frame, w, h, scale, c.image);
    return c.image.rgba.data();
}
}
