// A recording watched through WatchedGame keeps the record the headless
// runner keeps of the same game (its early story too, after a load), is
// told of every turn's end, and shows its last picture once, where the
// recording ends or its game quits.
#include "session/play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace veldoria::test
