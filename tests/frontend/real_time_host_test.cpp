// The real-time loop both players' hosts share, on a host whose real time
// passes only in its sleeps: ticks follow real time, keys pressed enter the
// game's buffer at a tick, key wait or poll (never at a flush) with the
// moment they entered, and polls are held about a display frame apart.
#include "frontend/real_time_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace veldoria {
namespace {

class FakeHost : public RealTimeHost {
  public:
    explicit FakeHost(double start) : RealTimeHost(start, 250), now_(start) {}

    void Present(const Screen&) override {}
    void Sound(int hertz, double ticks) override { sounds.emplace_back(hertz, ticks); }

    // A key the player presses once real time reaches seconds.
    void PressAt(double seconds, KeyEvent key) { later_.push_back({seconds, key}); }
    // The player lets go of the hold once real time reaches seconds.
    void LetGoAt(double seconds) { letGo_ = seconds; }
    double now() const { return now_; }

    std::vector<std::pair<int, double>> sounds;
    std::vector<int> sleeps;  // the ms of each sleep asked for
    int shown = 0;
    std::vector<double> chronicles;  // when each view of the chronicle opened

  private:
    double RealSeconds() override { return now_; }
    void Pump(int ms, bool /*forKey*/) override {
        sleeps.push_back(ms);
        // Held, a sleep lasts until the player does something.
        const double until = ms >= 0 ? now_ + ms / 1000.0 : letGo_;
        ASSERT_GE(until, now_) << "held with no one to let go";
        // A key ends the sleep early, at the moment it is pressed.
        for (auto it = later_.begin(); it != later_.end(); ++it) {
            if (it->seconds > until) continue;
            now_ = std::max(now_, it->seconds);
            Press(it->key);
            later_.erase(it);
            return;
        }
        now_ = until;
        if (ms < 0) Hold(HoldReason::Page, false);
    }
    void Show() override { ++shown; }
    void ShowChronicle() override { chronicles.push_back(now_); }

    struct Later {
        double seconds;
        KeyEvent key;
    };
    double now_;
    double letGo_ = -1;
    std::vector<Later> later_;
};

constexpr double kNoon = 43200.0;
const std::uint64_t kNoonTick = static_cast<std::uint64_t>(kNoon * kTicksPerSecond);

TEST(RealTimeHost, TicksFollowRealTimeAndAKeyWaitMovesTheClockToTheKey) {
    FakeHost host(kNoon);
    EXPECT_EQ(host.StartTick(), kNoonTick % kTicksPerDay);
    host.WaitForTick();
    EXPECT_EQ(host.Ticks(), kNoonTick + 1);

    // A key pressed ten seconds into a key wait: the game's clock moves on
    // to that moment, and the key is taken stamped with it.
    host.PressAt(kNoon + 10, {'y', 21});
    std::vector<KeyStamp> stamps;
    host.onKeyTaken = [&stamps](const KeyStamp& stamp, KeyEvent) { stamps.push_back(stamp); };
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'y', 21}));
    const auto keyTick = static_cast<std::uint32_t>((kNoon + 10) * kTicksPerSecond);
    EXPECT_EQ(host.Ticks(), keyTick);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps[0].tick, keyTick);
    EXPECT_EQ(stamps[0].poll, 0u);
    EXPECT_GT(host.shown, 0);
}

TEST(RealTimeHost, KeysWaitForATickOrAPollAndAFlushTakesNoneOfThem) {
    FakeHost host(kNoon);
    std::vector<KeyStamp> stamps;
    host.onKeyTaken = [&stamps](const KeyStamp& stamp, KeyEvent) { stamps.push_back(stamp); };
    host.Press({'a', 30});
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Flush), std::nullopt) << "a flush admits no key";
    EXPECT_EQ(host.KeysWaiting(), 1u);
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Poll), (KeyEvent{'a', 30}));
    host.Press({'b', 48});
    host.WaitForTick();
    EXPECT_EQ(host.KeysWaiting(), 0u);
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Flush), (KeyEvent{'b', 48})) << "flushed, not recorded";
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps[0].poll, 1u);
    EXPECT_EQ(stamps[0].tick, kNoonTick);
}

TEST(RealTimeHost, PollsAreHeldAboutADisplayFrameApart) {
    FakeHost host(kNoon);
    host.TakeKey(Host::KeyRead::Poll);
    host.sleeps.clear();
    host.TakeKey(Host::KeyRead::Poll);
    int slept = 0;
    for (int ms : host.sleeps) slept += ms;
    EXPECT_GE(slept, 16);
    EXPECT_LE(slept, 17);
    EXPECT_EQ(host.Ticks(), kNoonTick) << "a poll never moves the game's clock";
}

TEST(RealTimeHost, KeysPressedHoldFifteenLikeThePcBuffer) {
    FakeHost host(kNoon);
    for (int i = 0; i < 20; ++i) host.Press({static_cast<std::uint8_t>('a' + i), 30});
    EXPECT_EQ(host.KeysWaiting(), GameClock::kBufferSize);
    host.WaitForTick();
    for (std::size_t i = 0; i < GameClock::kBufferSize; ++i)
        EXPECT_EQ(host.TakeKey(Host::KeyRead::Flush),
                  (KeyEvent{static_cast<std::uint8_t>('a' + i), 30}));
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Flush), std::nullopt);
    host.Press({27, 1});
    EXPECT_EQ(host.KeysWaiting(), 1u) << "room again once taken";
}

// After a game's scoreboard the chronicle opens by itself once, when the
// game next waits for a key with none pressed, before that wait.
TEST(RealTimeHost, TheChronicleMarkedOpensAtTheNextKeyWaitOnce) {
    FakeHost host(kNoon);
    host.OpenChronicleSoon();
    host.TakeKey(Host::KeyRead::Poll);
    host.WaitForTick();
    EXPECT_TRUE(host.chronicles.empty()) << "only a wait for a key opens it";
    host.Press({'n', 49});
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'n', 49}));
    EXPECT_TRUE(host.chronicles.empty()) << "a key already pressed is taken first";
    host.PressAt(kNoon + 5, {'1', 2});
    host.PressAt(kNoon + 9, {'2', 3});
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'1', 2}));
    ASSERT_EQ(host.chronicles.size(), 1u);
    EXPECT_LT(host.chronicles[0], kNoon + 1) << "opened before the wait, not at its key";
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'2', 3}));
    host.ShowChronicleIfDue();
    EXPECT_EQ(host.chronicles.size(), 1u) << "opened once";
    // Marked and never waited for: the program opens it at the game's end.
    host.OpenChronicleSoon();
    host.ShowChronicleIfDue();
    EXPECT_EQ(host.chronicles.size(), 2u);
}

// Held (the chronicle over the page's picture, a hold of the page's own),
// the game's sleep lasts whatever wakes it, a key pressed meanwhile waits,
// and the game's clock stands still: the key enters as if no time had
// passed.
TEST(RealTimeHost, AHeldGameTakesNoKeyAndItsClockStandsStillUntilLetGo) {
    FakeHost host(kNoon);
    host.WaitForTick();
    host.Hold(HoldReason::Page, true);
    EXPECT_TRUE(host.Held());
    host.PressAt(kNoon + 2, {'y', 21});
    host.LetGoAt(kNoon + 30);
    double takenAt = 0;
    host.onKeyTaken = [&](const KeyStamp&, KeyEvent) { takenAt = host.now(); };
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'y', 21}));
    EXPECT_GE(takenAt, kNoon + 30) << "the key was taken while held";
    EXPECT_FALSE(host.Held());
    EXPECT_EQ(host.Ticks(), kNoonTick + 2) << "the time held does not count";
    EXPECT_LT(host.SecondsOfDay(), kNoon + 1);
}

// A resumed game goes on from its replay: the game's clock at the replay's
// tick, hours before the real time now, running on from there in real time,
// and its looks at the keyboard numbered on from the replay's.
TEST(RealTimeHost, AResumedGameGoesOnFromTheReplaysTickAndPolls) {
    FakeHost host(kNoon);
    const std::uint32_t nine = static_cast<std::uint32_t>(9 * 3600 * kTicksPerSecond);
    host.GoOnFrom(nine, 7);
    EXPECT_EQ(host.Ticks(), nine);
    host.WaitForTick();
    EXPECT_EQ(host.Ticks(), nine + 1) << "a tick wait lasts a tick, not the hours between";
    EXPECT_LT(host.now(), kNoon + 0.2);
    std::vector<KeyStamp> stamps;
    host.onKeyTaken = [&stamps](const KeyStamp& stamp, KeyEvent) { stamps.push_back(stamp); };
    host.Press({'#', 4});
    host.TakeKey(Host::KeyRead::Poll);
    host.PressAt(host.now() + 10, {'y', 21});
    EXPECT_EQ(host.TakeKey(Host::KeyRead::Wait), (KeyEvent{'y', 21}));
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_EQ(stamps[0].poll, 8u) << "the replay's seven looks counted";
    EXPECT_NEAR(static_cast<double>(stamps[1].tick), nine + 1 + 10 * kTicksPerSecond, 2.0);
}

TEST(RealTimeHost, TheBeepIsThePcBiosBeep) {
    FakeHost host(kNoon);
    host.Beep();
    ASSERT_EQ(host.sounds.size(), 1u);
    EXPECT_EQ(host.sounds[0].first, 896);
    EXPECT_NEAR(host.sounds[0].second, 0.2 * kTicksPerSecond, 1e-9);
}

}  // namespace
}  // namespace veldoria
