#include "frontend/real_time_host.h"

#include <algorithm>
#include <cmath>

namespace veldoria {

namespace {

// The shortest time between two looks at the keyboard while the game runs at
// full speed between watched turns: about one display frame.
constexpr double kFrameSeconds = 0.016;
// The longest sleep while the game sleeps until a tick: short enough that
// the player is answered a few times a tick.
constexpr double kLongestTickSleepMs = 60;

std::uint64_t TickOf(double seconds) {
    return static_cast<std::uint64_t>(seconds * kTicksPerSecond);
}

}  // namespace

RealTimeHost::RealTimeHost(double startSeconds, int keyWaitMs)
    : clock_(TickOf(startSeconds)), keyWaitMs_(keyWaitMs) {}

std::uint64_t RealTimeHost::RealTick() {
    return TickOf(SecondsOfDay());
}

void RealTimeHost::Sleep(int ms, bool forKey) {
    Pump(ms, forKey);
    while (Held()) Pump(-1, false);
}

void RealTimeHost::GoOnFrom(std::uint32_t tick, std::uint64_t polls) {
    clock_.GoOnFrom(tick, polls);
    // Now is the middle of the game's tick, so a tick wait lasts a tick.
    shift_ = 0;
    shift_ = (tick + 0.5) / kTicksPerSecond - SecondsOfDay();
    lastPace_ = SecondsOfDay();
}

void RealTimeHost::Press(KeyEvent key) {
    // Keys past a full buffer's worth would be dropped as they enter it, as
    // the PC drops them, so no more are kept.
    if (pressed_.size() < GameClock::kBufferSize) pressed_.push_back(key);
}

void RealTimeHost::SleepUntil(std::uint64_t tick) {
    for (;;) {
        Show();
        const double now = SecondsOfDay();
        if (TickOf(now) >= tick) return;
        const double ms = std::ceil((static_cast<double>(tick) / kTicksPerSecond - now) * 1000.0);
        Sleep(static_cast<int>(std::clamp(ms, 1.0, kLongestTickSleepMs)), false);
    }
}

void RealTimeHost::WaitForTick() {
    SleepUntil(clock_.NextTick());
    clock_.Advance();
    AdmitKeys();
}

void RealTimeHost::AdmitKeys(std::uint64_t poll) {
    for (; !pressed_.empty(); pressed_.pop_front()) clock_.Admit(pressed_.front(), poll);
}

std::optional<KeyEvent> RealTimeHost::TakeAdmitted(bool record) {
    const std::optional<StampedKey> taken = clock_.Take();
    if (!taken) return std::nullopt;
    if (record && onKeyTaken) onKeyTaken(taken->stamp, taken->key);
    return taken->key;
}

std::optional<KeyEvent> RealTimeHost::TakeKey(KeyRead how) {
    // The player is answered at every read.  Keys pressed meanwhile enter the
    // game's buffer at the next tick, key wait or poll, never at a flush, so
    // a recording of those moments replays exactly.
    Sleep(0, false);
    if (how == KeyRead::Poll) {
        PaceToDisplay();
        AdmitKeys(clock_.NextPoll());
        return TakeAdmitted(true);
    }
    if (how == KeyRead::Flush) return TakeAdmitted(false);
    for (;;) {
        if (auto key = TakeAdmitted(true)) return key;
        Show();
        if (pressed_.empty()) {
            ShowChronicleIfDue();
            Sleep(keyWaitMs_, true);
        }
        if (!pressed_.empty()) {
            // A key came while the game waited: the clock moves on to now,
            // and at least one tick.
            const std::uint64_t tick = clock_.KeyArrivalTick(RealTick());
            SleepUntil(tick);
            clock_.Advance(tick);
            AdmitKeys();
        }
    }
}

void RealTimeHost::ShowChronicleIfDue() {
    if (!chronicleSoon_) return;
    chronicleSoon_ = false;
    Show();
    ShowChronicle();
    while (Held()) Pump(-1, false);
}

void RealTimeHost::PaceToDisplay() {
    // The game looks at the keyboard at every turn boundary while the player
    // watches; at full speed it never waits, so this is where the host shows
    // each turn and holds it for about a frame.  Only real time passes: the
    // game's clock stands still, as the rules have it.
    Show();
    for (;;) {
        const double now = SecondsOfDay();
        if (now >= lastPace_ + kFrameSeconds) {
            lastPace_ = now;
            return;
        }
        Sleep(static_cast<int>(std::ceil((lastPace_ + kFrameSeconds - now) * 1000.0)), false);
    }
}

}  // namespace veldoria
