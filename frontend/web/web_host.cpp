#include "frontend/web/web_host.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "frontend/web/imports.h"
#include "frontend/web/page_hold.h"

namespace veldoria::web {

namespace {

// A wait for a key has no time limit: only a key, or the page waking the
// game to keep a changed setting, ends it, so a waiting page runs no timer.
constexpr int kUntilKey = -1;

// The page's one host, for the exported functions below.
WebHost* g_host = nullptr;

}  // namespace

WebHost::WebHost()
    : RealTimeHost(veldoria_web_seconds_of_day(), kUntilKey),
      composed_(std::make_unique<Frame>()),
      scratch_(std::make_unique<Frame>()),
      rgba_(std::make_unique<std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4>>()) {
    g_host = this;
    ShareHold(&clockHold());
}

WebHost::~WebHost() {
    if (g_host != this) return;
    g_host = nullptr;
    ShareHold(nullptr);
}

double WebHost::RealSeconds() {
    return veldoria_web_seconds_of_day();
}

void WebHost::Pump(int ms, bool forKey) {
    veldoria_web_wait(ms, forKey ? 1 : 0);
    if (pointing_ != nullptr) pointing_->settings().Service();
    if (service_ != nullptr) service_->Service();
}

void WebHost::ShowChronicle() {
    veldoria_web_chronicle_show();
    veldoria_web_wait(0, 0);
}

void WebHost::FileProblem(const std::string& text) {
    veldoria_web_notice(text.c_str());
}

void WebHost::Waiting(const KeyWait& wait) {
    if (pointing_ != nullptr) pointing_->Waiting(wait);
    if (onWaiting) onWaiting(wait);
}

void WebHost::Attach(PointerPlay& pointing) {
    pointing_ = &pointing;
    pointing.press = [this](KeyEvent key) { Press(key); };
    pointing.settings().redraw = [this] {
        dirty_ = true;
        Show();
    };
}

void WebHost::Present(const Screen& screen) {
    if (pointing_ != nullptr)
        pointing_->Hints(screen.graphics ? screen.hints : std::vector<KeyHint>{});
    ComposeFrame(screen, *scratch_);
    if (*scratch_ == *composed_) return;
    std::swap(scratch_, composed_);
    dirty_ = true;
    liveText_.Frame(screen);
}

void WebHost::Show() {
    if (!dirty_) return;
    dirty_ = false;
    auto& out = *rgba_;
    const auto& colours = pointing_ != nullptr ? pointing_->settings().colours() : kEgaPalette;
    for (std::size_t i = 0; i < composed_->size(); ++i) {
        const std::uint32_t rgb = colours[(*composed_)[i] & 15];
        out[i * 4 + 0] = static_cast<std::uint8_t>(rgb >> 16);
        out[i * 4 + 1] = static_cast<std::uint8_t>(rgb >> 8);
        out[i * 4 + 2] = static_cast<std::uint8_t>(rgb);
        out[i * 4 + 3] = 255;
    }
    veldoria_web_present(out.data(), kScreenWidth, kScreenHeight);
    if (pointing_ != nullptr) pointing_->Shown();
}

void WebHost::Sound(int hertz, double ticks) {
    veldoria_web_tone(hertz, ticks / kTicksPerSecond);
}

}  // namespace veldoria::web

// What the page calls for the keys.  Each returns at once (none may yield:
// the game may be asleep in one of its waits when they run).
extern "C" {

// A key the player pressed (keyboard, keypad, click, gamepad), for the
// game's keyboard buffer; the page then wakes the game's wait.
EMSCRIPTEN_KEEPALIVE void veldoria_web_press(int character, int scan) {
    using veldoria::web::g_host;
    if (g_host != nullptr) {
        g_host->Press(veldoria::KeyEvent{static_cast<std::uint8_t>(character & 0xFF),
                                         static_cast<std::uint8_t>(scan & 0xFF)});
    }
}

// How many keys pressed have not entered the game's buffer yet.
EMSCRIPTEN_KEEPALIVE int veldoria_web_keys_waiting() {
    using veldoria::web::g_host;
    return g_host != nullptr ? static_cast<int>(g_host->KeysWaiting()) : 0;
}

}  // extern "C"
