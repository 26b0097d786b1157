/*
 * Converts seconds of the day to timer ticks and finds the wait until the next tick, after
 * wrapping times into one day.
 */
#include "platform/ticks.h"

#include <algorithm>
#include <cmath>

#include "platform/host.h"

namespace veldoria {

namespace {

constexpr double kSecondsPerDay = 86400.0;

double WrapDay(double seconds) {
    double s = std::fmod(seconds, kSecondsPerDay);
    // fmod keeps the sign, so -1 first stays -1 and then becomes 86399.
    if (s < 0) s += kSecondsPerDay;
    return s;
}

}  // namespace

std::uint32_t TicksAtSecond(double secondsOfDay) {
    const double ticks = std::floor(WrapDay(secondsOfDay) * kTicksPerSecond);
    return static_cast<std::uint32_t>(std::clamp(ticks, 0.0, kTicksPerDay - 1.0));
}

double SecondsToNextTick(double secondsOfDay) {
    const double s = WrapDay(secondsOfDay);
    const std::uint32_t tick = TicksAtSecond(s);
    // The day's last tick lasts until midnight.
    const double next = tick + 1 >= kTicksPerDay ? kSecondsPerDay : (tick + 1) / kTicksPerSecond;
    // Rounding could put the boundary just behind s, so the wait is held at zero or more.
    return std::max(0.0, next - s);
}

}  // namespace veldoria
