#include "platform/random.h"

#include <cmath>
#include <cstring>

namespace veldoria {

namespace {

constexpr std::uint32_t kStateMask = 0xFFFFFF;  // the state has 24 bits
constexpr std::uint64_t kTickNumerator = 65536;
constexpr std::uint64_t kTickDenominator = 1193182;

// The count-th output of splitmix64 started at id: a well-spread 64-bit mix,
// so neighbouring counts and ids give unrelated words.
std::uint64_t SplitMix(std::uint64_t id, std::uint32_t count) {
    std::uint64_t z = id + (std::uint64_t{count} + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

double Random::RND() {
    state = static_cast<std::uint32_t>((std::uint64_t{state} * 16598013u + 12820163u) & kStateMask);
    return static_cast<double>(state) / 16777216.0;
}

int Random::Below(int n) {
    RND();
    // state / 2^24 x n, rounded down: exact in 64 bits, and below n because
    // the state is below 2^24.  The shift rounds towards minus infinity, as
    // INT does for a negative n.
    return static_cast<int>((static_cast<std::int64_t>(state) * n) >> 24);
}

void Random::Mix(double v) {
    // The bits of the double (std::bit_cast, which emscripten's libc++ lacks).
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    const auto word = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
    state = ((state & 0xFF) | (word << 8)) & kStateMask;
}

void Random::FollowGame(std::uint64_t id, std::uint32_t reseeds) {
    gameId_ = id;
    reseeds_ = id == 0 ? 0 : reseeds;
}

void Random::MixGame() {
    // The top 16 bits, the best mixed.
    const auto word = static_cast<std::uint32_t>(SplitMix(gameId_, reseeds_) >> 48);
    state = ((state & 0xFF) | (word << 8)) & kStateMask;
    ++reseeds_;
}

double ReseedSeconds(std::uint32_t ticks) {
    // Seconds of the time of day, rounded to the nearest second with halves
    // going up, in whole numbers so that no rounding error moves a second.
    const std::uint64_t twice = std::uint64_t{ticks} * kTickNumerator * 2;
    const std::uint64_t rounded = (twice + kTickDenominator) / (2 * kTickDenominator);
    return static_cast<double>(rounded % 60);
}

double TimerSeconds(std::uint32_t ticks) {
    const double seconds = static_cast<double>(ticks) * static_cast<double>(kTickNumerator) /
                           static_cast<double>(kTickDenominator);
    return static_cast<double>(static_cast<float>(seconds));
}

}  // namespace veldoria
