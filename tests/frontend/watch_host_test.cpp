// The watch every host shares, on a host whose real time passes only in its
// sleeps and in the work it is told it did: the recorded pace sleeps until
// real time has caught up with the game, the fast pace plays the recorded
// time four times faster with the player's thinking cut short, the instant
// pace never sleeps and composes only the pictures it shows, a pause holds
// the game and its clock until the player plays on, a turn played on to its
// end pauses at the game's next step, and the watch's sign says it is
// paused and how far the instant pace has come.
#include "frontend/watch_host.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/phases.h"
#include "platform/headless/headless_host.h"
#include "platform/key_script.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

// A recording: its clock at tick 1000, then keys pressed at these ticks.
std::vector<ScriptStep> Recording(const std::vector<std::uint32_t>& keyTicks = {}) {
    ScriptStep clock;
    clock.kind = ScriptStep::Clock;
    clock.ticks = 1000;
    std::vector<ScriptStep> steps{clock};
    for (std::uint32_t tick : keyTicks) {
        ScriptStep key;
        key.kind = ScriptStep::KeyAt;
        key.key = KeyEvent{'1', 2};
        key.ticks = tick;
        steps.push_back(key);
    }
    return steps;
}

class FakeWatch final : public WatchHost {
  public:
    explicit FakeWatch(WatchPace pace, const std::vector<ScriptStep>& steps = Recording())
        : WatchHost(steps, pace) {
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
    std::vector<std::string> signs;  // what the host was told, in order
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
    void Draw() override { ++shown; }
    void Composed(const Screen&) override { ++composed; }
    void Signed(const std::string& sign) override { signs.push_back(sign); }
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

TEST(WatchHost, TheInstantPaceNeverSleepsAndComposesOnlyThePicturesItShows) {
    FakeWatch watch(WatchPace::Instant);
    const auto screen = std::make_unique<Screen>();
    constexpr double kWork = 0.005;
    constexpr int kSteps = 600;  // 3 s of work
    for (int i = 0; i < kSteps; ++i) {
        watch.Work(kWork);
        watch.Present(*screen);
        if (i % 2 == 0)
            watch.WaitForTick();
        else
            watch.TakeKey(Host::KeyRead::Poll);
    }
    int answers = 0;
    for (int ms : watch.sleeps) {
        EXPECT_EQ(ms, 0) << "the instant pace never waits for real time";
        ++answers;
    }
    const double seconds = kSteps * kWork;
    EXPECT_GE(answers, static_cast<int>(seconds / (0.1 + kWork)));
    EXPECT_LE(answers, static_cast<int>(seconds / 0.1) + 1);
    EXPECT_EQ(watch.shown, answers) << "a picture at each answer";
    EXPECT_EQ(watch.composed, answers) << "no picture composed that is not shown";
    watch.Sound(440, 2);
    EXPECT_TRUE(watch.tones.empty()) << "no tones faster than recorded";
}

// The player thinks 10 ticks before the first key (kept) and 1000 ticks
// (55 s) before the second; the game waits 200 ticks of its own between.
TEST(WatchHost, TheFastPacePlaysTheRecordedTimeFourTimesFasterWithThinkingCutShort) {
    const double longest = kFastLongestWait * kFastSpeedUp * kTicksPerSecond;
    struct Case {
        WatchPace pace;
        double first, second;  // the watch's seconds at each key
        bool tones;
    };
    for (const Case c :
         {Case{WatchPace::Recorded, GameSeconds(10), GameSeconds(1210), true},
          Case{WatchPace::Fast, GameSeconds(10) / 4,
               (GameSeconds(210) + std::floor(longest) / kTicksPerSecond) / 4, false}}) {
        FakeWatch watch(c.pace, Recording({1010, 2210}));
        const auto near = [&](double expected) {
            EXPECT_GE(watch.Playing(), expected - 1e-9);
            EXPECT_LT(watch.Playing(), expected + 0.011);
        };
        watch.TakeKey(Host::KeyRead::Wait);
        near(c.first);
        for (int tick = 1; tick <= 200; ++tick) {
            watch.Work(0.001);
            watch.WaitForTick();
        }
        near(c.first + (c.pace == WatchPace::Fast ? GameSeconds(200) / 4 : GameSeconds(200)));
        watch.TakeKey(Host::KeyRead::Wait);
        near(c.second);
        for (int ms : watch.sleeps)
            EXPECT_LE(ms, 60) << "a long sleep answers the player too seldom";
        watch.Sound(440, 2);
        EXPECT_EQ(!watch.tones.empty(), c.tones) << "tones at the recorded pace only";
    }
}

// A golden game played in 286 s: at the fast pace a quarter of that, a
// pace to follow, never the few seconds of a game shown as fast as it goes.
TEST(WatchHost, AGoldenGameAtTheFastPaceTakesAQuarterOfItsRecordedTime) {
    const std::string script = test::Slurp(std::filesystem::path(VELDORIA_SOURCE_DIR) /
                                           "tests/replay/golden/won-level1.script");
    const std::vector<ScriptStep> steps = ParseScript(script);
    const auto watched = [&steps](WatchPace pace) {
        test::TempDir dir;
        test::WritePictures(dir.path());
        FakeWatch watch(pace, steps);
        Game game(watch, dir.path());
        try {
            veldoria::Run(game);
        } catch (const ScriptEnded&) {
        }
        return watch.Playing();
    };
    const double recorded = watched(WatchPace::Recorded);
    // From its clock line to where the last key's turn waits.
    EXPECT_NEAR(recorded, 286.4, 0.5);
    EXPECT_NEAR(watched(WatchPace::Fast), recorded / kFastSpeedUp, 0.1);
}

TEST(WatchHost, TheSignSaysPausedAndHowFarTheInstantPaceHasCome) {
    EXPECT_EQ(RecordingKeys(Recording({1001, 1002, 1003, 1004})), 4u);
    EXPECT_EQ(RecordingKeys(Recording()), 0u) << "a clock alone is an empty recording";
    {
        FakeWatch watch(WatchPace::Instant, Recording({1001, 1002, 1003, 1004}));
        EXPECT_EQ(watch.Sign(), "Replaying: 0% of the keys");
        watch.TakeKey(Host::KeyRead::Wait);
        EXPECT_DOUBLE_EQ(watch.Progress(), 0.25);
        watch.Work(0.2);
        watch.WaitForTick();
        watch.ThenPlayer([&] { watch.Order(WatchOrder::PauseOrPlay); });
        watch.Order(WatchOrder::PauseOrPlay);
        watch.TakeKey(Host::KeyRead::Wait);
        watch.Ended();
        EXPECT_EQ(watch.signs, (std::vector<std::string>{"Replaying: 25% of the keys",
                                                         "Paused at 25% of the keys",
                                                         "Replaying: 50% of the keys", ""}));
    }
    {
        FakeWatch watch(WatchPace::Recorded);
        EXPECT_DOUBLE_EQ(watch.Progress(), 1) << "a recording without keys is all replayed";
        watch.ThenPlayer([&] { watch.Order(WatchOrder::PauseOrPlay); });
        watch.Order(WatchOrder::PauseOrPlay);
        watch.WaitForTick();
        EXPECT_EQ(watch.signs, (std::vector<std::string>{"Paused", ""}));
        EXPECT_EQ(watch.Sign(), "");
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
