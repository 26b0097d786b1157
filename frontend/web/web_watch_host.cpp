// Watching a recording on the page at the pace chosen.
#include "frontend/web/web_watch_host.h"

#include <emscripten/emscripten.h>

#include "frontend/web/imports.h"
#include "frontend/web/page_hold.h"
#include "frontend/web/watch_imports.h"
#include "platform/screen.h"

namespace veldoria::web {

namespace {

// The page's one watch, for the exported function below.
WebWatchHost* g_watch = nullptr;

}  // namespace

WebWatchHost::WebWatchHost(const std::vector<ScriptStep>& steps, WatchPace pace,
                           const std::array<std::uint32_t, 16>& colours)
    : WatchHost(steps, pace),
      colours_(colours),
      rgba_(std::make_unique<std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4>>()) {
    onPaused = [](bool paused) { veldoria_web_watch_paused(paused ? 1 : 0); };
    g_watch = this;
    ShareHold(&clockHold());
    // Orders given before the game began come now.
    veldoria_web_watch_begins();
}

WebWatchHost::~WebWatchHost() {
    if (g_watch != this) return;
    g_watch = nullptr;
    ShareHold(nullptr);
}

double WebWatchHost::RealSeconds() {
    return veldoria_web_seconds_of_day();
}

void WebWatchHost::Pump(int ms) {
    veldoria_web_wait(ms, 0);
}

void WebWatchHost::Tone(int hertz, double ticks) {
    veldoria_web_tone(hertz, ticks / kTicksPerSecond);
}

void WebWatchHost::Signed(const std::string& sign) {
    veldoria_web_watch_sign(sign.c_str());
}

void WebWatchHost::Draw() {
    if (!dirty_) return;
    dirty_ = false;
    auto& out = *rgba_;
    const Frame& frame = this->frame();
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const std::uint32_t rgb = colours_[frame[i] & 15];
        out[i * 4 + 0] = static_cast<std::uint8_t>(rgb >> 16);
        out[i * 4 + 1] = static_cast<std::uint8_t>(rgb >> 8);
        out[i * 4 + 2] = static_cast<std::uint8_t>(rgb);
        out[i * 4 + 3] = 255;
    }
    veldoria_web_present(out.data(), kScreenWidth, kScreenHeight);
}

}  // namespace veldoria::web

// What the page calls for the watch.  It returns at once (the game may be
// asleep in one of its waits); the page then wakes the game.
extern "C" {

// The player's order: 0 pause or play on (Space, Pause), 1 play on to the
// end of the turn (N, Turn).  Returns 1 when the watch is paused after it.
EMSCRIPTEN_KEEPALIVE int veldoria_web_watch_order(int order) {
    using veldoria::web::g_watch;
    if (g_watch == nullptr) return 0;
    g_watch->Order(order == 1 ? veldoria::WatchOrder::PlayOneTurn
                              : veldoria::WatchOrder::PauseOrPlay);
    return g_watch->Paused() ? 1 : 0;
}

}  // extern "C"
