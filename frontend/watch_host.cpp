#include "frontend/watch_host.h"

#include <algorithm>
#include <cmath>
#include <string>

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
    // The first clock step wins; later ones don't count, and without one the clock starts at 0.
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::Clock) return step.ticks;
    return 0;
}

}  // namespace

std::uint64_t RecordingKeys(const std::vector<ScriptStep>& steps) {
    return static_cast<std::uint64_t>(
        std::count_if(steps.begin(), steps.end(), [](const ScriptStep& step) {
            return step.kind == ScriptStep::Key || step.kind == ScriptStep::KeyAt ||
                   step.kind == ScriptStep::KeyAtPoll;
        }));
}

WatchHost::WatchHost(const std::vector<ScriptStep>& steps, WatchPace pace)
    : inner_(FirstClock(steps)),
      pace_(pace),
      composed_(std::make_unique<Frame>()),
      keys_(RecordingKeys(steps)) {
    inner_.Load(steps);
}

void WatchHost::WaitForTick() {
    inner_.WaitForTick();
    Follow();
}

std::optional<KeyEvent> WatchHost::TakeKey(KeyRead how) {
    const std::uint64_t before = inner_.ticksPassed;
    const std::optional<KeyEvent> key = inner_.TakeKey(how);
    if (key) ++taken_;
    // Emptying the buffer takes no time, and the game draws on before it
    // next waits: nothing to follow.
    if (how == KeyRead::Flush) return key;
    if (pace_ == WatchPace::Fast && how == KeyRead::Wait) {
        // The player's thinking is the clock run on to the key.
        const auto longest =
            static_cast<std::uint64_t>(kFastLongestWait * kFastSpeedUp * kTicksPerSecond);
        const std::uint64_t waited = inner_.ticksPassed - before;
        if (waited > longest) cutTicks_ += waited - longest;
    }
    Follow();
    return key;
}

void WatchHost::Present(const Screen& screen) {
    latest_ = &screen;
}

void WatchHost::Show() {
    if (latest_ != nullptr) {
        ComposeFrame(*latest_, *composed_);
        Composed(*latest_);
        latest_ = nullptr;
    }
    Draw();
}

double WatchHost::Progress() const {
    if (keys_ == 0) return 1;
    return std::min(1.0, static_cast<double>(taken_) / static_cast<double>(keys_));
}

void WatchHost::Ended() {
    ended_ = true;
    Resign();
}

std::string WatchHost::Sign() const {
    if (pace_ != WatchPace::Instant || ended_) return Paused() ? "Paused" : "";
    const std::string share =
        std::to_string(static_cast<int>(std::floor(Progress() * 100))) + "% of the keys";
    return (Paused() ? "Paused at " : "Replaying: ") + share;
}

void WatchHost::Resign() {
    std::string sign = Sign();
    if (sign == sign_) return;
    sign_ = std::move(sign);
    Signed(sign_);
}

double WatchHost::PacedSeconds() const {
    const double ticks = static_cast<double>(inner_.ticksPassed - cutTicks_);
    const double speedUp = pace_ == WatchPace::Fast ? kFastSpeedUp : 1;
    return ticks / kTicksPerSecond / speedUp;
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
    Resign();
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
        Resign();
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
        if (pace_ == WatchPace::Instant) return;
        // The recorded and fast paces: the game's ticks take their time.
        const double ahead = PacedSeconds() - Playing();
        if (ahead <= 0) return;
        Show();
        Pump(static_cast<int>(std::clamp(std::ceil(ahead * 1000.0), 1.0, kLongestSleepMs)));
    }
}

}  // namespace veldoria
