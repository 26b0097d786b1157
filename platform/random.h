// The game's own random generator: a 24-bit linear congruential state that
// the game reseeds from the time of day at fixed points of the rules.
#pragma once

#include <cstdint>

namespace veldoria {

class Random {
  public:
    // Advance the state and return state / 2^24, from 0 up to but not including 1.
    double RND();
    // A whole number from 0 to n - 1: INT(RND x n), computed exactly so that
    // it never reaches n.
    int Below(int n);
    // Replace bits 8..23 of the state with the xor of the two top 16-bit words
    // of v as an IEEE double; the low 8 bits stay.
    void Mix(double v);
    std::uint32_t state = 327680;
};

// RESEED's value: the seconds of the time of day rounded to the nearest
// second, 0..59 (59.5 and more count as 0 of the next minute).
double ReseedSeconds(std::uint32_t ticks);
// The timer reseed's value: seconds since midnight as a single-precision
// number, widened to double.
double TimerSeconds(std::uint32_t ticks);

}  // namespace veldoria
