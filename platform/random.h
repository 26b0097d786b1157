// The game's own random generator: a 24-bit linear congruential state that
// the game reseeds from the time of day at fixed points of the rules.  A
// game played by hand-over reseeds from the game itself instead: its id and
// how many reseeds it has made, so no draw depends on when a key was pressed.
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

    // From now on every reseed follows the game, not the clock: id is the
    // game's (0 goes back to the clock) and reseeds how many it has made so
    // far (a loaded game's count).
    void FollowGame(std::uint64_t id, std::uint32_t reseeds = 0);
    bool FollowsGame() const { return gameId_ != 0; }
    std::uint64_t gameId() const { return gameId_; }
    std::uint32_t reseeds() const { return reseeds_; }
    // The reseed of a game followed: bits 8..23 become a 16-bit word mixed
    // from the id and the count, the low 8 bits stay, and the count goes up.
    void MixGame();

    std::uint32_t state = 327680;

  private:
    std::uint64_t gameId_ = 0;
    std::uint32_t reseeds_ = 0;
};

// RESEED's value: the seconds of the time of day rounded to the nearest
// second, 0..59 (59.5 and more count as 0 of the next minute).
double ReseedSeconds(std::uint32_t ticks);
// The timer reseed's value: seconds since midnight as a single-precision
// number, widened to double.
double TimerSeconds(std::uint32_t ticks);

}  // namespace veldoria
