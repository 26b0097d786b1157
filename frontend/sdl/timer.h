// The PC clock for the desktop: the local time of day when the game starts,
// carried forward by the monotonic performance counter, so ticks never run
// backwards while the game runs (a change of the system clock or of summer
// time does not disturb a game in progress).
#pragma once

#include <cstdint>

namespace veldoria::desktop {

class Clock {
  public:
    // Reads the local time of day once.
    Clock();

    // Seconds since midnight now (may run past a day; the tick functions
    // wrap it).
    double SecondsOfDay() const;
    // Ticks since midnight now.
    std::uint32_t Ticks() const;
    // Seconds until Ticks() next changes.
    double SecondsToNextTick() const;

  private:
    double startSeconds_;
    std::uint64_t startCounter_;
    double counterFrequency_;
};

}  // namespace veldoria::desktop
