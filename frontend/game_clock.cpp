/*
 * A running tick count stamps keys as they enter a first-in, first-out buffer.
 */
#include "frontend/game_clock.h"

#include <algorithm>

namespace veldoria {

GameClock::GameClock(std::uint64_t startTick)
    : tick_(startTick), startTick_(static_cast<std::uint32_t>(startTick % kTicksPerDay)) {}

std::uint64_t GameClock::KeyArrivalTick(std::uint64_t now) const {
    return std::max(now, tick_ + 1);
}

void GameClock::Advance(std::optional<std::uint64_t> tick) {
    // A tick already passed leaves the clock where it stands.
    tick_ = std::max(tick_, tick.value_or(tick_ + 1));
}

void GameClock::GoOnFrom(std::uint64_t tick, std::uint64_t polls) {
    // Set outright, so unlike Advance this can move the clock back; buffered keys stay.
    tick_ = tick;
    polls_ = polls;
}

void GameClock::Admit(KeyEvent key, std::uint64_t poll) {
    // Ticks() wraps at midnight, so a later key can carry a smaller tick.
    if (buffer_.size() < kBufferSize) buffer_.push_back({key, {Ticks(), poll}});
}

std::optional<StampedKey> GameClock::Take() {
    if (buffer_.empty()) return std::nullopt;
    const StampedKey taken = buffer_.front();
    buffer_.pop_front();
    return taken;
}

}  // namespace veldoria
