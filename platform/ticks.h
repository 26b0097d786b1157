// The PC clock in real time: seconds of the local time of day to the
// timer's ticks since midnight.
#pragma once

#include <cstdint>

namespace veldoria {

// The tick count at a time of day given in seconds since midnight: whole
// ticks of 65536 / 1193182 seconds.  Times past a day wrap round, and the
// last fraction of a tick before midnight stays on the day's last tick, as
// the PC's counter wraps at kTicksPerDay.
std::uint32_t TicksAtSecond(double secondsOfDay);

// Seconds from the time of day given until the tick count next changes.
double SecondsToNextTick(double secondsOfDay);

}  // namespace veldoria
