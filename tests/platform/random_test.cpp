/*
 * Pins the random number generator and the clock conversions beside it to exact values. One 24-bit
 * state carries the sequence: a draw advances it and returns it as a fraction of 2^24, Below turns
 * such a draw into a whole number from 0 to n - 1, and Mix writes bits of a double into it.
 * TimerSeconds and ReseedSeconds take clock ticks of 65536 / 1193182 seconds, about 0.0549.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veldoria {
namespace {

TEST(Random, FirstDrawsFromTheStartState) {
    Random random;
    ASSERT_EQ(random.state, 327680u);
    // (16598013 x 327680 + 12820163) mod 2^24, worked out by hand.
    EXPECT_EQ(random.RND(), 11837123.0 / 16777216.0);
    EXPECT_EQ(random.state, 11837123u);
    random.RND();
    EXPECT_EQ(random.state, 8949370u);
}

TEST(Random, BelowIsTheWholePartOfRndTimesN) {
    // The states just before the largest and the smallest next state.
    struct Case {
        std::uint32_t before;
        int n;
        int expected;
    };
    for (auto [before, n, expected] : {Case{12895468, 4, 3},
                                       {12895468, 43, 42},
                                       {12895468, 1, 0},
                                       {13497921, 43, 0},
                                       {13497921, 1, 0}}) {
        Random random;
        random.state = before;
        EXPECT_EQ(random.Below(n), expected) << before << " n=" << n;
    }
    // Both generators start in the same state and stay in step only if Below makes exactly one
    // draw per call.
    Random a, b;
    for (int i = 0; i < 1000; ++i) {
        const int n = 1 + i % 50;
        EXPECT_EQ(a.Below(n), static_cast<int>(std::floor(b.RND() * n))) << i;
    }
}

TEST(Random, MixReplacesTheMiddleBitsAndKeepsTheLowEight) {
    // v as a double: its top two 16-bit words xor-ed (59 = 0x404D8000...).
    struct Case {
        double v;
        std::uint32_t expected;
    };
    for (auto [v, expected] :
         {Case{0.0, 0x0000EF}, {1.0, 0x3FF0EF}, {59.0, 0xC04DEF}, {43200.4765625, 0x58EAEF}}) {
        Random random;
        // The upper sixteen bits, 0xABCD, are replaced and 0xEF must survive. For 1.0 the words
        // are 0x3FF0 and 0, which gives 0x3FF0EF.
        random.state = 0xABCDEF;
        random.Mix(v);
        EXPECT_EQ(random.state, expected) << v;
    }
}

TEST(Random, ReseedSecondsRoundsToTheNearestSecondOfTheMinute) {
    // Tick -> seconds of the day: 786530 is 12:00:00.476, 787604 is
    // 12:00:59.466, 787605 is 12:00:59.521 (which rounds to the next minute).
    struct Case {
        std::uint32_t ticks;
        double seconds;
    };
    // Tick 1573039 is about 86399.8 seconds, which rounds up to 86400 and so to second 0 of a new
    // minute.
    for (auto [ticks, seconds] : {Case{0, 0},
                                  {786530, 0},
                                  {787604, 59},
                                  {787605, 0},
                                  {786540, 1},
                                  {18, 1},
                                  {9, 0},
                                  {10, 1},
                                  {1573039, 0}})
        EXPECT_EQ(ReseedSeconds(ticks), seconds) << ticks;
}

TEST(Random, TimerSecondsIsSinglePrecisionSecondsOfTheDay) {
    for (std::uint32_t ticks : {0u, 1u, 786530u, 1573039u}) {
        const double exact = ticks * 65536.0 / 1193182.0;
        const double timer = TimerSeconds(ticks);
        EXPECT_EQ(static_cast<double>(static_cast<float>(timer)), timer) << ticks;
        // Near 86,400 a float moves in steps of 1/128 second, so rounding can be off by up to
        // 1/256, about 0.0039.
        EXPECT_NEAR(timer, exact, 0.004) << ticks;
    }
    EXPECT_EQ(TimerSeconds(786530), 43200.4765625);
}

}  // namespace
}  // namespace veldoria
