// A recording watched through WatchedGame keeps the record the headless
// runner keeps of the same game (its early story too, after a load), is
// told of every turn's end, and shows its last picture once, where the
// recording ends or its game quits; in a game of several people its title
// and live text name whose turn it is.
#include "session/play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/watch_host.h"
#include "platform/headless/headless_host.h"
#include "platform/key_script.h"
#include "session/chronicler.h"
#include "session/players_setup.h"
#include "session/runner.h"
#include "tests/replay/golden_games.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(VELDORIA_SOURCE_DIR) / "tests/replay/golden";

// Counts the turns' ends as the record sees them: each faction's turn is
// followed by the next turn's phase.
struct TurnEnds final : GameObserver {
    void PhaseBegins(const Game&, Phase phase) override {
        if (phase == Phase::NextTurn) ++count;
    }
    void IslandEventStruck(const Game&, int, std::span<const StruckArmies>) override {}
    void BattleFought(const Game&, const FoughtBattle&) override {}
    bool SavingGame(const Game&) override { return true; }
    void GameSaved(const Game&) override {}
    int count = 0;
};

class WatchedGolden : public testing::TestWithParam<const char*> {};

TEST_P(WatchedGolden, KeepsTheRunnersRecordAndEndsOnTheLastPicture) {
    const std::string name = GetParam();
    const std::string script = Slurp(kGolden / (name + ".script"));

    TempDir ran;
    WritePictures(ran.path());
    Chronicler runner(ran.path(), Chronicler::Writes::AtOnce);
    RunScript(ran.path(), script, kDefaultMaxTicks, false, kDefaultMaxStillPolls, &runner);
    TempDir counted;
    WritePictures(counted.path());
    TurnEnds ends;
    RunScript(counted.path(), script, kDefaultMaxTicks, false, kDefaultMaxStillPolls, &ends);

    TempDir dir;
    WritePictures(dir.path());
    const std::vector<ScriptStep> steps = ParseScript(script);
    HeadlessHost host(StartTick(steps));
    host.Load(steps);
    int turnsEnded = 0, lastPictures = 0;
    WatchedGame watched(host, dir.path(), [&turnsEnded] { ++turnsEnded; });
    // Every watch sets the game up with the recording's players first.
    std::string why;
    ASSERT_TRUE(SetUpPlayers(watched.game, std::nullopt, steps, why)) << why;
    watched.Play([&lastPictures] { ++lastPictures; });

    // Every recording ends on its last picture, one whose game quits
    // within it (watched-fast saves and quits) as well.
    EXPECT_EQ(lastPictures, 1);
    EXPECT_EQ(turnsEnded, ends.count);
    EXPECT_GT(turnsEnded, 0);
    EXPECT_EQ(watched.chronicler.record(), runner.record());
    EXPECT_GT(watched.chronicler.record().turns.size(), 4u);
    // The watch keeps the record at a save in its own folder, as play does,
    // so a game saved and loaded again keeps its early story.
    EXPECT_FALSE(watched.chronicler.record().EarlierUnknown()) << name;
}

INSTANTIATE_TEST_SUITE_P(Games, WatchedGolden, test::GoldenGames(), test::GoldenName);

// A watch at the recorded pace on a clock of the test's own, telling of
// every picture it composes (where the window reads its title and the page
// its live text).
class PictureWatch final : public WatchHost {
  public:
    explicit PictureWatch(const std::vector<ScriptStep>& steps)
        : WatchHost(steps, WatchPace::Recorded) {}
    std::function<void(const Screen& screen)> onPicture;

  private:
    double RealSeconds() override { return now_; }
    void Pump(int ms) override {
        // Nothing here pauses the watch: a sleep until the player acts
        // would never end.
        if (ms < 0) throw std::logic_error("the watch waits for the player");
        now_ += ms / 1000.0;
    }
    void Draw() override {}
    void Composed(const Screen& screen) override {
        if (onPicture) onPicture(screen);
    }
    void Tone(int, double) override {}
    double now_ = 0;
};

// Watching a recording of several people, the window's title (PromptOf) and
// the page's live text (its heading, TurnOf) name whose turn it is as in
// play: each person's and each computer faction's; a one-player recording's
// never do.
TEST(WatchedGame, TheTitleAndTheLiveTextNameWhoseTurnItIs) {
    struct Case {
        const char* game;
        std::set<std::string> turns;  // named while it is watched
    };
    const Case cases[] = {
        {"several-titans-won",
         {"Olympians' turn", "Calydonians' turn", "Argonauts' turn", "Titans' turn"}},
        {"won-level1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const std::vector<ScriptStep> steps =
            ParseScript(Slurp(kGolden / (std::string(c.game) + ".script")));
        TempDir dir;
        WritePictures(dir.path());
        PictureWatch host(steps);
        WatchedGame watched(host, dir.path(), nullptr);
        std::string why;
        ASSERT_TRUE(watched.SetPlayers(steps, why)) << why;
        std::set<std::string> named;
        int pictures = 0, prompts = 0;
        host.onPicture = [&](const Screen& screen) {
            ++pictures;
            const std::string turn = TurnOf(watched.game);
            const std::string title = PromptOf(watched.game, screen);
            if (turn.empty()) {
                EXPECT_EQ(title.find("' turn"), std::string::npos) << title;
                return;
            }
            named.insert(turn);
            // The title begins with it, the prompt after it.
            EXPECT_EQ(title.substr(0, turn.size()), turn);
            if (title.size() > turn.size()) {
                EXPECT_EQ(title.substr(turn.size(), 2), "; ") << title;
                ++prompts;
            }
        };
        watched.Play([] {});
        EXPECT_GT(pictures, 100);
        EXPECT_EQ(named, c.turns);
        EXPECT_EQ(prompts > 0, !c.turns.empty());
    }
}

}  // namespace
}  // namespace veldoria::test
