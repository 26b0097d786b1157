// The clock arithmetic the real-time hosts share: the time of day as PC
// ticks, and how long to sleep until the next one.
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/host.h"

namespace veldoria {
namespace {

TEST(TicksAtSecond, TimeOfDayToTicks) {
    struct Case {
        double seconds;
        std::uint32_t expected;
    };
    for (auto [seconds, expected] : {
             Case{0.0, 0},
             Case{0.054, 0},
             Case{0.0550, 1},  // one tick is 54.925 ms
             Case{1.0, 18},
             Case{12 * 3600.0, 786521},         // 786521.33
             Case{86399.95, kTicksPerDay - 1},  // the day's last fraction
             Case{86400.0, 0},                  // midnight wraps
             Case{86400.0 + 1.0, 18},
         }) {
        EXPECT_EQ(TicksAtSecond(seconds), expected) << seconds;
    }
}

TEST(SecondsToNextTick, WaitsUntilTheCountChanges) {
    for (double s : {0.0, 0.03, 1.0, 43200.5, 86399.7}) {
        const double wait = SecondsToNextTick(s);
        EXPECT_GT(wait, 0.0) << s;
        EXPECT_LE(wait, 65536.0 / 1193182.0 + 1e-9) << s;
        EXPECT_NE(TicksAtSecond(s + wait + 1e-7), TicksAtSecond(s)) << s;
        EXPECT_EQ(TicksAtSecond(s + wait - 1e-7), TicksAtSecond(s)) << s;
    }
    // The day's last tick lasts until midnight, a little longer than a tick.
    EXPECT_NEAR(SecondsToNextTick(86399.9), 0.1, 1e-6);
    EXPECT_EQ(TicksAtSecond(86399.9 + SecondsToNextTick(86399.9)), 0u);
}

}  // namespace
}  // namespace veldoria
