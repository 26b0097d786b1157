// The hold of the game's clock every host shares: the game's time stands
// still while any reason holds it, each reason lets go by itself, and the
// time held is left out from then on.
#include "frontend/clock_hold.h"

#include <gtest/gtest.h>

namespace veldoria {
namespace {

TEST(ClockHold, TheClockStandsStillWhileAnyReasonHoldsItAndLeavesThatTimeOut) {
    ClockHold hold;
    EXPECT_DOUBLE_EQ(hold.Seconds(100), 100) << "never held: real time";
    struct Step {
        double now;
        HoldReason why;
        bool on;
        bool held;       // after the step
        double seconds;  // the game's time just after the step
    };
    // Held for the chronicle at 110, paused too at 115, the chronicle let go
    // at 120 (still paused), held again for the chronicle (once is enough)
    // and let go twice, the pause let go at 130: 20 s held in all.
    const Step steps[] = {
        {110, HoldReason::Chronicle, true, true, 110},
        {115, HoldReason::Pause, true, true, 110},
        {120, HoldReason::Chronicle, false, true, 110},
        {122, HoldReason::Chronicle, true, true, 110},
        {124, HoldReason::Chronicle, true, true, 110},
        {126, HoldReason::Chronicle, false, true, 110},
        {128, HoldReason::Page, false, true, 110},
        {130, HoldReason::Pause, false, false, 110},
    };
    for (const Step& s : steps) {
        hold.Hold(s.why, s.on, s.now);
        EXPECT_EQ(hold.Held(), s.held) << "at " << s.now;
        EXPECT_DOUBLE_EQ(hold.Seconds(s.now), s.seconds) << "at " << s.now;
        EXPECT_DOUBLE_EQ(hold.Seconds(s.now + 50), s.held ? s.seconds : s.seconds + 50)
            << "50 s after " << s.now;
    }
    EXPECT_FALSE(hold.HeldFor(HoldReason::Pause));
    // A second hold adds its own time to the first.
    hold.Hold(HoldReason::Page, true, 200);
    EXPECT_TRUE(hold.HeldFor(HoldReason::Page));
    EXPECT_FALSE(hold.HeldFor(HoldReason::Chronicle));
    hold.Hold(HoldReason::Page, false, 205);
    EXPECT_DOUBLE_EQ(hold.Seconds(210), 185);
}

TEST(ClockHold, LettingGoOfAReasonNotHeldChangesNothing) {
    ClockHold hold;
    hold.Hold(HoldReason::Pause, false, 10);
    EXPECT_FALSE(hold.Held());
    EXPECT_DOUBLE_EQ(hold.Seconds(20), 20);
}

}  // namespace
}  // namespace veldoria
