// A recording made on a real-time host (the window, the page) carries the
// files its run began with: a game that began by loading a saved game
// replays in a fresh folder, and in a folder holding another saved game, to
// the same dump and screen as in its own folder, and never writes the
// folder's own files.  A recording whose run read a saved game it does not
// carry (another game changed it in the folder) is refused by the watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/real_time_host.h"
#include "platform/file_names.h"
#include "platform/headless/headless_host.h"
#include "platform/key_script.h"
#include "session/carried.h"
#include "session/chronicler.h"
#include "session/play.h"
#include "session/runner.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(VELDORIA_SOURCE_DIR) / "tests/replay/golden";

// What ends a played game in these tests: the player has no key left.
struct PlayerLeft {};

// A player at a real-time host whose real time passes only in its sleeps:
// each key is pressed at its moment (a tick of the day), and the game ends
// once it waits for a key and none is left.  beforeSleep is told of every
// sleep, for a test that changes the folder while the game runs.
class PlayerAtTheWindow : public RealTimeHost {
  public:
    PlayerAtTheWindow(std::uint32_t startTick, std::vector<ScriptStep> keys)
        : RealTimeHost(SecondsOf(startTick), 250),
          now_(SecondsOf(startTick)),
          keys_(std::move(keys)) {}

    void Present(const Screen&) override {}
    void Sound(int, double) override {}
    std::function<void()> beforeSleep;

  private:
    // The middle of the tick, so the host's clock rule lands on it.
    static double SecondsOf(std::uint32_t tick) { return (tick + 0.5) / kTicksPerSecond; }
    double RealSeconds() override { return now_; }
    void Pump(int ms, bool forKey) override {
        if (beforeSleep) beforeSleep();
        const double until = now_ + ms / 1000.0;
        if (next_ < keys_.size()) {
            const double at = std::max(now_, SecondsOf(keys_[next_].ticks));
            if (at <= until) {
                now_ = at;
                Press(keys_[next_++].key);
                return;
            }
        } else if (forKey) {
            throw PlayerLeft{};
        }
        now_ = until;
    }
    void Show() override {}
    void ShowChronicle() override {}

    double now_;
    std::vector<ScriptStep> keys_;
    std::size_t next_ = 0;
};

// The timed keys of a golden game, from its first key named first on.
std::vector<ScriptStep> GoldenKeys(const std::string& name, char first = 0) {
    std::vector<ScriptStep> keys;
    for (const ScriptStep& step : ParseScript(Slurp(kGolden / (name + ".script")))) {
        if (step.kind != ScriptStep::KeyAt) continue;
        if (keys.empty() && first != 0 && step.key.character != first) continue;
        keys.push_back(step);
    }
    return keys;
}

struct Played {
    std::string recording;
    std::string dump;  // the state, the map and the message rows; no tones or ticks
    Screen screen;
    Chronicle record;
};

// The dump without its last lines (tones, beeps, ticks), which only the
// headless host counts.
std::string StateLines(const std::string& dump) {
    return dump.substr(0, dump.find("\ntones ") + 1);
}

// Play the keys on a real-time host in dir, as the window does, until the
// player has none left.
// The game starts at start, or 200 ticks before the first key.
Played PlayAtTheWindow(const fs::path& dir, const std::vector<ScriptStep>& keys,
                       const std::function<void()>& beforeSleep = {},
                       std::optional<std::uint32_t> start = std::nullopt) {
    PlayerAtTheWindow host(start.value_or(keys.front().ticks - 200), keys);
    host.beforeSleep = beforeSleep;
    PlayedGame played(host, dir, Chronicler::Writes::AtOnce);
    EXPECT_THROW(played.Play(), PlayerLeft);
    HeadlessHost counts;
    return {played.recording.Text(), StateLines(DumpGame(played.game, counts)),
            played.game.display.screen(), played.chronicler.Now(played.game)};
}

// The recording without its carry lines: as a recording made before them.
std::string WithoutCarry(const std::string& recording) {
    std::string out;
    for (std::size_t at = 0; at < recording.size();) {
        const std::size_t end = recording.find('\n', at) + 1;
        const std::string line = recording.substr(at, end - at);
        if (line.rfind("carry ", 0) != 0) out += line;
        at = end;
    }
    return out;
}

// A folder holding a saved game with its record, and a score table: the
// save-load golden game's save, and the first game's win.
void FolderWithASavedGame(const fs::path& dir) {
    WritePictures(dir);
    RunScript(dir, Slurp(kGolden / "won-level1.script"));
    Chronicler keeper(dir, Chronicler::Writes::AtOnce);
    RunScript(dir, Slurp(kGolden / "save-load.script"), kDefaultMaxTicks, false,
              kDefaultMaxStillPolls, &keeper);
    for (const std::string_view name : kCarriedNames) ASSERT_TRUE(fs::exists(dir / name)) << name;
}

TEST(CarriedFiles, AGameBegunByALoadReplaysAnywhereAsInItsOwnFolder) {
    TempDir own;
    FolderWithASavedGame(own.path());
    TempDir before;  // the folder as the game began in it
    fs::copy(own.path(), before.path(), fs::copy_options::recursive);

    // The player loads the saved game (L) and plays on with the keys the
    // golden game played after its load.
    const Played live = PlayAtTheWindow(own.path(), GoldenKeys("save-load", 'L'));
    const std::vector<ScriptStep> steps = ParseScript(live.recording);
    const std::vector<CarriedFile> carried = CarriedFiles(steps);
    ASSERT_EQ(carried.size(), 3u) << live.recording.substr(0, 400);
    for (const CarriedFile& file : carried)
        EXPECT_EQ(file.bytes, Slurp(before.path() / file.name)) << file.name;
    const auto firstKey = std::find_if(steps.begin(), steps.end(), [](const ScriptStep& step) {
        return step.kind == ScriptStep::KeyAt;
    });
    ASSERT_NE(firstKey, steps.end());
    EXPECT_EQ(firstKey->key.character, 'L');
    EXPECT_EQ(live.recording.find("uncarried"), std::string::npos);
    EXPECT_TRUE(WatchRefusal(steps).empty());
    EXPECT_TRUE(OldRecordingWarning(steps).empty());

    // As the old recording plays in its own folder as it was...
    const RunResult inItsFolder = RunScript(before.path(), WithoutCarry(live.recording));
    ASSERT_EQ(StateLines(inItsFolder.dump), live.dump);
    EXPECT_TRUE(inItsFolder.screen.pixels == live.screen.pixels);
    EXPECT_NE(live.dump.find("city 1 colour"), std::string::npos);

    // ...the recording plays in a fresh folder, and in one holding another
    // saved game and score table, which stay as they are.
    TempDir fresh;
    WritePictures(fresh.path());
    TempDir other;
    WritePictures(other.path());
    const std::string otherSave = "1\r\n3\r\n 5 \r\n 12 \r\n 40 \r\n";
    Put(other.path() / kSaveFileName, otherSave);
    Put(other.path() / kScoreFileName, "damaged");
    for (const fs::path& dir : {fresh.path(), other.path()}) {
        const RunResult replayed = RunScript(dir, live.recording);
        EXPECT_EQ(replayed.dump, inItsFolder.dump) << dir;
        EXPECT_TRUE(replayed.screen.pixels == live.screen.pixels) << dir;
        EXPECT_TRUE(replayed.error.empty()) << replayed.error;
    }
    // The fresh work folder took the files carried, as the game began with
    // them; the other folder's are as they were.
    for (const CarriedFile& file : carried)
        EXPECT_EQ(Slurp(fresh.path() / file.name), file.bytes) << file.name;
    EXPECT_EQ(Slurp(other.path() / kSaveFileName), otherSave);
    EXPECT_EQ(Slurp(other.path() / kScoreFileName), "damaged");

    // Made before recordings carried their files, it plays another game in
    // a fresh folder: the watch warns.
    const std::string old = WithoutCarry(live.recording);
    TempDir bare;
    WritePictures(bare.path());
    EXPECT_NE(StateLines(RunScript(bare.path(), old).dump), live.dump);
    EXPECT_FALSE(OldRecordingWarning(ParseScript(old)).empty());

    // Watched with its files, the loaded game keeps the story its record
    // carries: the same record the player's game kept.
    TempDir watchDir;
    WritePictures(watchDir.path());
    ASSERT_EQ(PutCarriedFiles(watchDir.path(), steps), "");
    HeadlessHost host(StartTick(steps));
    host.Load(steps);
    WatchedGame watched(host, watchDir.path(), {});
    watched.Play([] {});
    EXPECT_FALSE(watched.chronicler.record().EarlierUnknown());
    EXPECT_EQ(watched.chronicler.record(), live.record);
    EXPECT_GT(live.record.turns.size(), 4u);
}

TEST(CarriedFiles, AGameSavedAndLoadedInItsOwnRunIsNoUncarriedRead) {
    // The save-load golden game played at the window, key for key at its
    // ticks, in a fresh folder: it saves, starts a new game and loads what
    // it saved.  The recording carries nothing and replays as the golden.
    TempDir dir;
    WritePictures(dir.path());
    const Played live =
        PlayAtTheWindow(dir.path(), GoldenKeys("save-load"), {},
                        StartTick(ParseScript(Slurp(kGolden / "save-load.script"))));
    EXPECT_NE(live.recording.find("\ncarry none\n"), std::string::npos);
    EXPECT_EQ(live.recording.find("uncarried"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.path() / kSaveFileName));
    TempDir fresh;
    WritePictures(fresh.path());
    const RunResult replayed = RunScript(fresh.path(), live.recording);
    EXPECT_EQ(StateLines(replayed.dump), live.dump);
    EXPECT_EQ(StateLines(replayed.dump), StateLines(Slurp(kGolden / "save-load.dump")));
}

TEST(CarriedFiles, ASavedGameAnotherGamePutInTheFolderIsRefusedByTheWatch) {
    // The run begins with no saved game; another game saves one in the
    // folder during the title, and the player loads it.
    TempDir source;
    FolderWithASavedGame(source.path());
    TempDir dir;
    WritePictures(dir.path());
    bool put = false;
    const Played live = PlayAtTheWindow(dir.path(), GoldenKeys("save-load", 'L'), [&] {
        if (put) return;
        put = true;
        fs::copy_file(source.path() / kSaveFileName, dir.path() / kSaveFileName);
    });
    EXPECT_NE(live.recording.find("\ncarry none\n"), std::string::npos);
    const std::vector<ScriptStep> steps = ParseScript(live.recording);
    EXPECT_NE(WatchRefusal(steps).find("reads a saved game it does not carry"), std::string::npos);
    // The runner plays it all the same, and says so.
    TempDir fresh;
    WritePictures(fresh.path());
    const RunResult replayed = RunScript(fresh.path(), live.recording);
    ASSERT_FALSE(replayed.fileProblems.empty());
    EXPECT_NE(replayed.fileProblems.back().find("plays as another game: it reads a saved game"),
              std::string::npos);
    EXPECT_NE(StateLines(replayed.dump), live.dump);
}

}  // namespace
}  // namespace veldoria::test
