#include "frontend/web/web_host.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frontend/web/imports.h"

namespace veldoria::web {

namespace {

constexpr int kBeepHertz = 896;
constexpr double kBeepTicks = 0.2 * kTicksPerSecond;
// Longest yield while waiting for a key: a key wakes the wait at once, so
// this only bounds how long the page sleeps without looking.
constexpr int kKeyWaitMs = 5000;
// Shortest time between two looks at the keyboard with POLLKEY, as on the
// desktop: about one display frame.
constexpr double kFrameSeconds = 0.016;

}  // namespace

WebHost::WebHost()
    : clock_(RealTick()),
      composed_(std::make_unique<Frame>()),
      scratch_(std::make_unique<Frame>()),
      rgba_(std::make_unique<std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4>>()) {}

std::uint64_t WebHost::RealTick() {
    return static_cast<std::uint64_t>(veldoria_web_seconds_of_day() * kTicksPerSecond);
}

void WebHost::PaceToDisplay() {
    // The game looks at the keyboard at every turn boundary while the player
    // watches; at full speed it never waits, so this is where the page shows
    // each turn and holds it for about a frame, as the desktop window does.
    // Only real time passes: the game's clock stands still.
    ShowIfChanged();
    const double wait = lastPace_ + kFrameSeconds - veldoria_web_seconds_of_day();
    Yield(wait > 0 ? static_cast<int>(std::ceil(wait * 1000.0)) : 0, false);
    lastPace_ = veldoria_web_seconds_of_day();
}

void WebHost::Yield(int ms, bool forKey) {
    veldoria_web_wait(ms, forKey ? 1 : 0);
    if (comfort_ != nullptr) comfort_->Service();
}

void WebHost::SleepUntil(std::uint64_t tick) {
    for (;;) {
        ShowIfChanged();
        const double now = veldoria_web_seconds_of_day();
        const auto nowTick = static_cast<std::uint64_t>(now * kTicksPerSecond);
        if (nowTick >= tick) return;
        const double ms = std::ceil((static_cast<double>(tick) / kTicksPerSecond - now) * 1000.0);
        Yield(static_cast<int>(std::clamp(ms, 1.0, 60.0)), false);
    }
}

void WebHost::WaitForTick() {
    SleepUntil(clock_.NextTick());
    clock_.Advance();
    AdmitKeys();
}

void WebHost::AdmitKeys(std::uint64_t poll) {
    for (int packed = veldoria_web_next_key(); packed >= 0; packed = veldoria_web_next_key()) {
        clock_.Admit(KeyEvent{static_cast<std::uint8_t>(packed & 0xFF),
                              static_cast<std::uint8_t>((packed >> 8) & 0xFF)},
                     poll);
    }
}

std::optional<KeyEvent> WebHost::TakeAdmitted(bool record) {
    const std::optional<StampedKey> taken = clock_.Take();
    if (!taken) return std::nullopt;
    if (record && onKeyTaken) onKeyTaken(taken->stamp, taken->key);
    return taken->key;
}

std::optional<KeyEvent> WebHost::TakeKey(KeyRead how) {
    // Keys the page queued enter the game's buffer at the next tick, key wait
    // or poll, never at a flush, so a recording of those moments replays
    // exactly.
    if (how == KeyRead::Poll) {
        PaceToDisplay();
        AdmitKeys(clock_.NextPoll());
        return TakeAdmitted(true);
    }
    if (how == KeyRead::Flush) return TakeAdmitted(false);
    for (;;) {
        if (auto key = TakeAdmitted(true)) return key;
        ShowIfChanged();
        if (veldoria_web_key_ready() == 0) Yield(kKeyWaitMs, true);
        if (veldoria_web_key_ready() != 0) {
            const std::uint64_t tick = clock_.KeyArrivalTick(RealTick());
            SleepUntil(tick);
            clock_.Advance(tick);
            AdmitKeys();
        }
    }
}

void WebHost::Waiting(const KeyWait& wait) {
    if (comfort_ != nullptr) comfort_->Waiting(wait);
}

void WebHost::Attach(Comfort& comfort) {
    comfort_ = &comfort;
    comfort.redraw = [this] {
        dirty_ = true;
        ShowIfChanged();
    };
}

void WebHost::Present(const Screen& screen) {
    if (comfort_ != nullptr)
        comfort_->Hints(screen.graphics ? screen.hints : std::vector<KeyHint>{});
    ComposeFrame(screen, *scratch_);
    if (*scratch_ == *composed_) return;
    std::swap(scratch_, composed_);
    dirty_ = true;
}

void WebHost::ShowIfChanged() {
    if (!dirty_) return;
    dirty_ = false;
    auto& out = *rgba_;
    const auto& colours = comfort_ != nullptr ? comfort_->colours() : kEgaPalette;
    for (std::size_t i = 0; i < composed_->size(); ++i) {
        const std::uint32_t rgb = colours[(*composed_)[i] & 15];
        out[i * 4 + 0] = static_cast<std::uint8_t>(rgb >> 16);
        out[i * 4 + 1] = static_cast<std::uint8_t>(rgb >> 8);
        out[i * 4 + 2] = static_cast<std::uint8_t>(rgb);
        out[i * 4 + 3] = 255;
    }
    veldoria_web_present(out.data(), kScreenWidth, kScreenHeight);
    if (comfort_ != nullptr) comfort_->Shown();
}

void WebHost::Sound(int hertz, double ticks) {
    veldoria_web_tone(hertz, ticks / kTicksPerSecond);
}

void WebHost::Beep() {
    Sound(kBeepHertz, kBeepTicks);
}

}  // namespace veldoria::web
