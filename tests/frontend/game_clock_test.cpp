// The real-time hosts' clock rule: one tick a tick wait, on to real time
// (and at least one tick) when a key comes during a key wait, keys stamped
// with the moment they enter the keyboard buffer.
#include "frontend/game_clock.h"

#include <gtest/gtest.h>

namespace veldoria {
namespace {

TEST(GameClock, AKeyDuringAKeyWaitMovesTheClockToRealTimeAndAtLeastOneTick) {
    struct Case {
        std::uint64_t now;
        std::uint64_t expected;
    };
    // The game's clock stands at 1000.
    for (const Case c : {Case{990, 1001}, Case{1000, 1001}, Case{1001, 1001}, Case{1500, 1500}}) {
        GameClock clock(1000);
        const std::uint64_t tick = clock.KeyArrivalTick(c.now);
        EXPECT_EQ(tick, c.expected) << "real time " << c.now;
        clock.Advance(tick);
        EXPECT_EQ(clock.Tick(), c.expected);
    }
}

TEST(GameClock, KeysAreStampedWithTheTickOrThePollTheyEnteredAt) {
    GameClock clock(kTicksPerDay - 1);  // the last tick before midnight
    EXPECT_EQ(clock.StartTick(), kTicksPerDay - 1);
    clock.Admit({'a', 30});
    clock.Advance();  // the clock wraps at midnight
    EXPECT_EQ(clock.Ticks(), 0u);
    clock.Admit({'b', 48}, clock.NextPoll());
    clock.Admit({'c', 46}, clock.NextPoll());

    const auto a = clock.Take(), b = clock.Take(), c = clock.Take();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->key, (KeyEvent{'a', 30}));
    EXPECT_EQ(a->stamp.tick, kTicksPerDay - 1);
    EXPECT_EQ(a->stamp.poll, 0u);
    EXPECT_EQ(b->stamp.tick, 0u);
    EXPECT_EQ(b->stamp.poll, 1u);
    EXPECT_EQ(c->key, (KeyEvent{'c', 46}));
    EXPECT_EQ(c->stamp.poll, 2u);
    EXPECT_FALSE(clock.Take());
}

TEST(GameClock, AFullKeyboardBufferDropsFurtherKeys) {
    GameClock clock(0);
    for (int i = 0; i < 20; ++i) clock.Admit({static_cast<std::uint8_t>('a' + i), 30});
    for (std::size_t i = 0; i < GameClock::kBufferSize; ++i) {
        const auto key = clock.Take();
        ASSERT_TRUE(key);
        EXPECT_EQ(key->key.character, 'a' + i);
    }
    EXPECT_FALSE(clock.Take());
}

}  // namespace
}  // namespace veldoria
