#include "frontend/watch_host.h"

#include <algorithm>
#include <cmath>

namespace veldoria {

namespace {

// About one display frame: the player is answered, and the fast pace shows
// a picture, this often.
constexpr double kFrameSeconds = 1.0 / 60.0;
// The instant pace answers the player and shows a picture this often.
constexpr double kAnswerSeconds = 0.1;
// The longest sleep at the recorded pace: the host looks again after it.
constexpr double kLongestSleepMs = 60;
// A sleep that lasts until the player does something.
constexpr int kUntilPlayer = -1;

std::uint32_t FirstClock(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::Clock) return step.ticks;
    return 0;
}

}  // namespace

WatchHost::WatchHost(const std::vector<ScriptStep>& steps, WatchPace pace)
    : inner_(FirstClock(steps)), pace_(pace), composed_(std::make_unique<Frame>()) {
    inner_.Load(steps);
}

void WatchHost::WaitForTick() {
    inner_.WaitForTick();
    Follow();
}

std::optional<KeyEvent> WatchHost::TakeKey(KeyRead how) {
    const std::optional<KeyEvent> key = inner_.TakeKey(how);
    Follow();
    return key;
}

void WatchHost::Present(const Screen& screen) {
    ComposeFrame(screen, *composed_);
    Composed();
}

void WatchHost::Sound(int hertz, double ticks) {
    if (pace_ == WatchPace::Recorded) Tone(hertz, ticks);
}

void WatchHost::Order(WatchOrder order) {
    if (order == WatchOrder::PauseOrPlay) {
        stepping_ = false;
        Pause(!Paused());
    } else {
        stepping_ = true;
        Pause(false);
    }
}

void WatchHost::Pause(bool on) {
    if (on == Paused()) return;
    Hold(HoldReason::Pause, on);
    if (onPaused) onPaused(on);
}

void WatchHost::Follow() {
    if (!started_) {
        started_ = true;
        start_ = hold_.Seconds(RealSeconds());
    }
    if (turnEnded_ && stepping_) {
        stepping_ = false;
        Pause(true);
    }
    turnEnded_ = false;
    // The player is answered now and then, however fast the game goes.
    const double every = pace_ == WatchPace::Instant ? kAnswerSeconds : kFrameSeconds;
    if (const double now = Playing(); now >= lastAnswered_ + every) {
        lastAnswered_ = now;
        Show();
        Pump(0);
    }
    for (;;) {
        // Held: the picture stands and the game waits; the time is left
        // out of the pace.
        while (hold_.Held()) {
            Show();
            Pump(kUntilPlayer);
        }
        if (pace_ != WatchPace::Recorded) return;
        // The recorded pace: the game's ticks take their real time.
        const double ahead = GameSeconds() - Playing();
        if (ahead <= 0) return;
        Show();
        Pump(static_cast<int>(std::clamp(std::ceil(ahead * 1000.0), 1.0, kLongestSleepMs)));
    }
}

}  // namespace veldoria
