/*
 * Reads the local time of day once, then adds the time counted by SDL's performance counter since
 * that moment. The tick methods are worked out from that sum, so they share its starting point and
 * its steady advance.
 */
#include "frontend/sdl/timer.h"

#include <SDL2/SDL_timer.h>

#include <chrono>
#include <ctime>

#include "platform/ticks.h"

namespace veldoria::desktop {

namespace {

double LocalSecondsOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &whole) != 0) return 0.0;
#else
    if (localtime_r(&whole, &local) == nullptr) return 0.0;
#endif
    // A time_t here holds whole seconds, so the part of a second is taken from the difference. At
    // 13:30:15.25 the result is 48600 + 15 + 0.25 = 48615.25.
    const auto sinceWhole = now - std::chrono::system_clock::from_time_t(whole);
    const double fraction = std::chrono::duration<double>(sinceWhole).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace

Clock::Clock()
    : startSeconds_(LocalSecondsOfDay()),
      startCounter_(SDL_GetPerformanceCounter()),
      counterFrequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double Clock::SecondsOfDay() const {
    const std::uint64_t elapsed = SDL_GetPerformanceCounter() - startCounter_;
    return startSeconds_ + static_cast<double>(elapsed) / counterFrequency_;
}

std::uint32_t Clock::Ticks() const {
    return TicksAtSecond(SecondsOfDay());
}

double Clock::SecondsToNextTick() const {
    // The namespace is spelled out because the plain name would find this method itself.
    return veldoria::SecondsToNextTick(SecondsOfDay());
}

}  // namespace veldoria::desktop
