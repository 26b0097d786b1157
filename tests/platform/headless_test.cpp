// The headless host: scripted keys, the virtual clock and the tick limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/key_script.h"

namespace veldoria {
namespace {

// The host with a script loaded.
HeadlessHost Scripted(std::string_view script, std::uint32_t start = 1000) {
    // Times after "at" in a script are absolute ticks, so they are to be read against this start,
    // which is 1000 unless a test gives another.
    HeadlessHost host(start);
    host.Load(ParseScript(script));
    return host;
}

// With nothing left, Poll and Flush just report no key. Only Wait throws, since no key could ever
// end that wait.
TEST(HeadlessHost, KeysComeInOrderThenTheRunEnds) {
    HeadlessHost host = Scripted("key a\nkey Enter\n");
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'a', 30}));
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), (KeyEvent{13, 28}));
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), std::nullopt);
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Flush), std::nullopt);
    EXPECT_THROW(host.TakeKey(Host::KeyRead::Wait), ScriptEnded);
    EXPECT_EQ(host.ticksPassed, 0u);
}

TEST(HeadlessHost, FlushNeverTakesAScriptedKey) {
    HeadlessHost host = Scripted("key a\n");
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Flush), std::nullopt);
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'a', 30}));
}

// Reading the clock does not move it. At midnight Ticks goes back to 0, while ticksPassed keeps
// counting across the change.
TEST(HeadlessHost, TheClockMovesOnlyWhenTheGameWaits) {
    HeadlessHost host(kTicksPerDay - 1);
    EXPECT_EQ(host.Ticks(), kTicksPerDay - 1);
    EXPECT_EQ(host.Ticks(), kTicksPerDay - 1);
    host.WaitForTick();
    EXPECT_EQ(host.Ticks(), 0u);  // midnight
    host.WaitForTick();
    EXPECT_EQ(host.Ticks(), 1u);
    EXPECT_EQ(host.ticksPassed, 2u);
}

TEST(HeadlessHost, ClockStepsHoldFromTheKeyBeforeThemWaitStepsPassAtTheNextRead) {
    HeadlessHost host = Scripted("clock 12:00:00.00\nkey a\nclock 13:00:00.00\nwait 5\nkey b\n");
    EXPECT_EQ(host.Ticks(), 786521u);  // set before the game starts
    host.TakeKey(Host::KeyRead::Wait);
    // The clock step is a jump and adds nothing to ticksPassed. The five ticks of the wait step do
    // count, and they pass only inside the next TakeKey.
    EXPECT_EQ(host.Ticks(), 852065u);  // at once after "a": the game works at 13:00
    EXPECT_EQ(host.ticksPassed, 0u);
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'b', 48}));
    EXPECT_EQ(host.Ticks(), 852070u);
    EXPECT_EQ(host.ticksPassed, 5u);
}

TEST(HeadlessHost, TimedKeysWaitInTheBufferWhereFlushEatsThem) {
    HeadlessHost host = Scripted("at 1002 key x\nat 1002 key y\nat 1005 key z\nkey a\n");
    // The clock goes to 1001, one tick before the first timed keys are due, so the flush finds
    // nothing. The next tick puts both x and y into the buffer, and each read takes one of them.
    host.WaitForTick();
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Flush), std::nullopt);
    host.WaitForTick();
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Flush), (KeyEvent{'x', 45}));
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), (KeyEvent{'y', 21}));
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'a', 30}));
    // Only a timed key is left: waiting for a key lets the clock run to it.
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), std::nullopt);
    // The clock runs from 1002 to 1005 within this call.
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'z', 44}));
    EXPECT_EQ(host.Ticks(), 1005u);
    EXPECT_THROW(host.TakeKey(Host::KeyRead::Wait), ScriptEnded);
}

TEST(HeadlessHost, PollKeysComeAtTheirLookAtTheKeyboardWhileTheClockStandsStill) {
    // Numbered out of order on purpose: they are pressed by number.
    HeadlessHost host = Scripted("poll 3 key #\npoll 2 key x\npoll 3 key y\n");
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), std::nullopt);
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Flush), std::nullopt);  // a flush is no poll
    // This is the second poll, as the flush between did not count.
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), (KeyEvent{'x', 45}));
    // Both keys numbered 3 are pressed at this look and come out in script order. The 'y' stays in
    // the buffer for the next read, which may be of another kind.
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), (KeyEvent{'#', 4}));
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'y', 21}));
    EXPECT_EQ(host.ticksPassed, 0u);
    // Only poll keys could be left: a waiting game ends the run, the clock
    // does not run for ever.
    EXPECT_THROW(host.TakeKey(Host::KeyRead::Wait), ScriptEnded);
}

TEST(HeadlessHost, StopsALongRunOfLooksAtTheKeyboardWhileTheClockStandsStill) {
    HeadlessHost host = Scripted("poll 5 key #\n");
    host.LimitStillPolls(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), std::nullopt);
    host.WaitForTick();  // a tick passing starts the count again
    // The fourth poll in all but the first since the tick. The limit's count starts again, while
    // the script's poll numbers run on, so the '#' comes at the next look.
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), std::nullopt);
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), (KeyEvent{'#', 4}));  // so does a key taken
    for (int i = 0; i < 3; ++i) EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), std::nullopt);
    try {
        host.TakeKey(Host::KeyRead::Poll);
        // Reached only if the call above returned instead of throwing.
        ADD_FAILURE() << "the fourth look in a row was not stopped";
    } catch (const ClockStoodStill& still) {
        EXPECT_EQ(still.polls, 4u);
    }
}

TEST(HeadlessHost, ATimedKeyAtTheStartingTickIsPressedAtOnce) {
    HeadlessHost host = Scripted("at 1000 key x\n");
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Flush), (KeyEvent{'x', 45}));
    EXPECT_EQ(host.ticksPassed, 0u);
}

// The wait would run from 1000 to 1010, but x falls due at 1003 and is handed over there. The
// remaining seven ticks pass in the second read, so the interrupted wait is not started afresh.
TEST(HeadlessHost, AWaitBeforeAKeyLetsTimedKeysComeFirst) {
    HeadlessHost host = Scripted("at 1003 key x\nwait 10\nkey a\n");
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'x', 45}));
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'a', 30}));
    EXPECT_EQ(host.Ticks(), 1010u);
}

TEST(HeadlessHost, PressedKeysFollowTheScriptAndTonesAreCounted) {
    HeadlessHost host = Scripted("key a\n");
    // Pressed before any read, yet it comes after the scripted key.
    host.Press({'b', 48});
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait)->character, 'a');
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait)->character, 'b');
    host.Sound(440, 0.5);
    host.Sound(100, 0.04);
    host.Beep();
    // Beep is counted apart and changes neither the number of tones nor the last frequency.
    EXPECT_EQ(host.tones, 2u);
    EXPECT_EQ(host.lastFrequency, 100);
    EXPECT_EQ(host.beeps, 1u);
}

TEST(HeadlessHost, TheTickLimitEndsARunThatNeverStops) {
    HeadlessHost host(0);
    host.LimitTicks(100);
    // Exactly 100 ticks are allowed; the one after them throws.
    for (int i = 0; i < 100; ++i) host.WaitForTick();
    EXPECT_THROW(host.WaitForTick(), ScriptEnded);

    // The limit also holds for ticks that pass inside TakeKey: the wait of 1000 is cut off before
    // the 'a' can be delivered.
    HeadlessHost waiting = Scripted("wait 1000\nkey a\n");
    waiting.LimitTicks(100);
    EXPECT_THROW(waiting.TakeKey(Host::KeyRead::Wait), ScriptEnded);
}

}  // namespace
}  // namespace veldoria
