// Watching a recording on the page at the pace chosen.
#include "frontend/web/replay_host.h"

#include <algorithm>
#include <cmath>

#include "frontend/web/imports.h"
#include "frontend/web/watch_imports.h"
#include "platform/screen.h"

namespace veldoria::web {

namespace {

// About one display frame: the fast pace shows a picture this often.
constexpr double kFrameSeconds = 1.0 / 60.0;
// The instant pace still lets the page run this often.
constexpr double kAnswerSeconds = 0.1;
// The longest sleep at the recorded pace: the page looks again after it.
constexpr double kLongestSleep = 0.25;

}  // namespace

ReplayHost::ReplayHost(const std::vector<ScriptStep>& steps, WatchPace pace,
                       const std::array<std::uint32_t, 16>& colours)
    : WatchHost(steps, pace),
      colours_(colours),
      rgba_(std::make_unique<std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4>>()) {
    start_ = veldoria_web_seconds_of_day();
    lastShown_ = start_;
}

void ReplayHost::Tone(int hertz, double ticks) {
    veldoria_web_tone(hertz, ticks / kTicksPerSecond);
}

void ReplayHost::TurnEnded() {
    if (veldoria_web_watch_turn() != 0) stopHere_ = true;
}

void ReplayHost::Follow() {
    // The page's clock stands still while it holds the game (the chronicle
    // is open, the watch is paused), so the pace leaves that time out by
    // itself.
    const double now = veldoria_web_seconds_of_day();
    if (stopHere_) {
        // The page holds the game from here: the wait lasts until it lets go.
        stopHere_ = false;
        Show();
        lastShown_ = now;
        veldoria_web_wait(0, 0);
        return;
    }
    if (pace() == WatchPace::Recorded) {
        const double ahead = GameSeconds() - (now - start_);
        if (ahead > 0) {
            Show();
            lastShown_ = now;
            const double sleep = std::min(ahead, kLongestSleep);
            veldoria_web_wait(static_cast<int>(std::ceil(sleep * 1000.0)), 0);
            return;
        }
    }
    const double every = pace() == WatchPace::Instant ? kAnswerSeconds : kFrameSeconds;
    if (now < lastShown_ + every) return;
    lastShown_ = now;
    Show();
    veldoria_web_wait(0, 0);
}

void ReplayHost::Show() {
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
