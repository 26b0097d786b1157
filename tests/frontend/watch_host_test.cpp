// The watch every host shares, on a host whose real time passes only in its
// sleeps and in the work it is told it did: the recorded pace sleeps until
// real time has caught up with the game, the fast and instant paces never
// sleep and answer the player at their rates, a pause holds the game and
// its clock until the player plays on, and a turn played on to its end
// pauses at the game's next step.
#include "frontend/watch_host.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace veldoria {
namespace {

std::vector<ScriptStep> Recording() {
    ScriptStep clock;
    clock.kind = ScriptStep::Clock;
    clock.ticks = 1000;
    return {clock};
}

class FakeWatch final : public WatchHost {
  public:
    explicit FakeWatch(WatchPace pace) : WatchHost(Recording(), pace) {
        onPaused = [this](bool paused) { pauses.push_back(paused); };
    }

    // What the player does in a sleep that lasts until they do something
    // (the watch is held), in order.
    void ThenPlayer(std::function<void()> act) { player_.push_back(std::move(act)); }
    // The game works for seconds of real time before its next step.
    void Work(double seconds) { now_ += seconds; }
    double now() const { return now_; }

    std::vector<int> sleeps;  // the ms of each sleep asked for
    std::vector<bool> pauses;
    std::vector<int> tones;
    int shown = 0;
    int composed = 0;

  private:
    double RealSeconds() override { return now_; }
    void Pump(int ms) override {
        sleeps.push_back(ms);
        if (ms >= 0) {
            now_ += ms / 1000.0;
            return;
        }
        ASSERT_FALSE(player_.empty()) << "held with nothing left for the player to do";
        const auto act = std::move(player_.front());
        player_.pop_front();
        act();
    }
    void Show() override { ++shown; }
    void Composed() override { ++composed; }
    void Tone(int hertz, double) override { tones.push_back(hertz); }

    double now_ = 5000;
    std::deque<std::function<void()>> player_;
};

double GameSeconds(int ticks) {
    return ticks / kTicksPerSecond;
}

TEST(WatchHost, TheRecordedPaceSleepsUntilRealTimeHasCaughtUpWithTheGame) {
    FakeWatch watch(WatchPace::Recorded);
    for (int tick = 1; tick <= 200; ++tick) {
        watch.Work(0.01);  // less than a tick's worth of work
        watch.WaitForTick();
        ASSERT_GE(watch.Playing(), GameSeconds(tick)) << "tick " << tick << " came early";
        ASSERT_LT(watch.Playing(), GameSeconds(tick) + 0.011) << "tick " << tick << " came late";
    }
    for (int ms : watch.sleeps) {
        EXPECT_GE(ms, 0);
        EXPECT_LE(ms, 60) << "a long sleep answers the player too seldom";
    }
    // A game behind its pace (the work took longer than the ticks) is not
    // slowed down further.
    const std::size_t sleptBefore = watch.sleeps.size();
    const double before = watch.now();
    watch.Work(5);
    watch.WaitForTick();
    EXPECT_DOUBLE_EQ(watch.now(), before + 5);
    for (std::size_t i = sleptBefore; i < watch.sleeps.size(); ++i) EXPECT_EQ(watch.sleeps[i], 0);
    // The tones sound at the recorded pace only.
    watch.Sound(440, 2);
    watch.Beep();
    EXPECT_EQ(watch.tones, (std::vector<int>{440, kBeepHertz}));
}

TEST(WatchHost, TheFastAndInstantPacesNeverSleepAndAnswerThePlayerAtTheirRates) {
    struct Case {
        WatchPace pace;
        double every;  // seconds between two answers
    };
    for (const Case c : {Case{WatchPace::Fast, 1.0 / 60.0}, Case{WatchPace::Instant, 0.1}}) {
        FakeWatch watch(c.pace);
        constexpr double kWork = 0.005;
        constexpr int kSteps = 600;  // 3 s of work
        for (int i = 0; i < kSteps; ++i) {
            watch.Work(kWork);
            if (i % 2 == 0)
                watch.WaitForTick();
            else
                watch.TakeKey(Host::KeyRead::Poll);
        }
        int answers = 0;
        for (int ms : watch.sleeps) {
            EXPECT_EQ(ms, 0) << "the fast paces never wait for real time";
            ++answers;
        }
        const double seconds = kSteps * kWork;
        EXPECT_GE(answers, static_cast<int>(seconds / (c.every + kWork)));
        EXPECT_LE(answers, static_cast<int>(seconds / c.every) + 1);
        EXPECT_EQ(watch.shown, answers) << "a picture at each answer";
        watch.Sound(440, 2);
        EXPECT_TRUE(watch.tones.empty()) << "no tones faster than recorded";
    }
}

TEST(WatchHost, APauseHoldsTheGameAndItsClockUntilThePlayerPlaysOn) {
    FakeWatch watch(WatchPace::Recorded);
    for (int tick = 1; tick <= 10; ++tick) watch.WaitForTick();
    watch.Order(WatchOrder::PauseOrPlay);
    EXPECT_TRUE(watch.Paused());
    EXPECT_EQ(watch.pauses, (std::vector<bool>{true}));
    // Paused for 30 s: the picture stands (shown while held), then the
    // chronicle is opened and the pause let go; the game waits on until the
    // chronicle closes 10 s later.
    const double playing = watch.Playing();
    int shownHeld = 0;
    watch.ThenPlayer([&] {
        shownHeld = watch.shown;
        watch.Work(30);
        EXPECT_DOUBLE_EQ(watch.Playing(), playing) << "the watch's clock stood still";
        watch.Hold(HoldReason::Chronicle, true);
        watch.Order(WatchOrder::PauseOrPlay);
        EXPECT_FALSE(watch.Paused());
    });
    watch.ThenPlayer([&] {
        watch.Work(10);
        watch.Hold(HoldReason::Chronicle, false);
    });
    watch.WaitForTick();
    EXPECT_GT(shownHeld, 0);
    EXPECT_EQ(watch.pauses, (std::vector<bool>{true, false}));
    // 40 s passed: none of it counts, the eleventh tick came on time.
    EXPECT_GE(watch.Playing(), GameSeconds(11));
    EXPECT_LT(watch.Playing(), GameSeconds(11) + 0.002);
    EXPECT_GE(watch.now(), 5040.0);
}

TEST(WatchHost, OneTurnPlaysOnToTheTurnsEndAndPausesAtTheNextStep) {
    FakeWatch watch(WatchPace::Fast);
    watch.Order(WatchOrder::PlayOneTurn);
    for (int i = 0; i < 5; ++i) watch.WaitForTick();
    EXPECT_FALSE(watch.Paused()) << "plays on until the turn ends";
    watch.TurnEnded();
    EXPECT_FALSE(watch.Paused()) << "the end only marked, from inside the rules";
    // At the next step: paused there.  The player asks for one more turn,
    // which plays on to its end.
    watch.ThenPlayer([&] {
        EXPECT_TRUE(watch.Paused());
        watch.Order(WatchOrder::PlayOneTurn);
    });
    watch.TakeKey(Host::KeyRead::Poll);
    EXPECT_EQ(watch.pauses, (std::vector<bool>{true, false}));
    watch.WaitForTick();
    watch.TurnEnded();
    watch.ThenPlayer([&] { watch.Order(WatchOrder::PauseOrPlay); });
    watch.WaitForTick();
    EXPECT_EQ(watch.pauses, (std::vector<bool>{true, false, true, false}));
    // Space cancels a turn asked for: the turn's end then passes by.
    watch.Order(WatchOrder::PlayOneTurn);
    watch.Order(WatchOrder::PauseOrPlay);
    watch.Order(WatchOrder::PauseOrPlay);
    watch.TurnEnded();
    watch.WaitForTick();
    EXPECT_FALSE(watch.Paused());
    // A turn's end with no turn asked for pauses nothing.
    watch.TurnEnded();
    watch.WaitForTick();
    EXPECT_FALSE(watch.Paused());
}

}  // namespace
}  // namespace veldoria
