// A game closed part way and resumed from its kept recording is the same
// game: the recording cut at a key, replayed at once and then played on with
// the keys that followed the cut, ends in the golden game's dump, screen,
// chronicle and files, byte for byte.  The replay writes nothing of the
// player's: the saved game and the score table in the folder are those of
// the game played without the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/real_time_host.h"
#include "platform/chronicle.h"
#include "platform/file_names.h"
#include "session/carried.h"
#include "session/play.h"
#include "session/players_setup.h"
#include "session/resume.h"
#include "session/runner.h"
#include "tests/replay/golden_games.h"
#include "tests/support/fixture.h"
#include "tools/autoplay/autoplay.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(VELDORIA_SOURCE_DIR) / "tests/replay/golden";

bool IsKeyLine(const std::string& line) {
    return line.rfind("key ", 0) == 0 || line.rfind("at ", 0) == 0 || line.rfind("poll ", 0) == 0;
}

// A recording cut after its keys-th key: what was kept when the game was
// closed, and the keys the player went on to press.
struct Cut {
    std::string kept, rest;
    int keys = 0;  // keys in the whole recording
};

Cut CutAt(const std::string& script, double share) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    Cut cut;
    for (const std::string& line : lines) cut.keys += IsKeyLine(line) ? 1 : 0;
    const int keep = std::max(1, static_cast<int>(cut.keys * share));
    int seen = 0;
    for (const std::string& line : lines) {
        if (seen < keep) {
            cut.kept += line + "\n";
        } else {
            cut.rest += line + "\n";
        }
        seen += IsKeyLine(line) ? 1 : 0;
    }
    return cut;
}

// The files a game leaves in its folder.
std::string Files(const fs::path& dir) {
    std::string all;
    for (const std::string_view name : {kSaveFileName, kScoreFileName, kChronicleFileName})
        all += std::string(name) + ":" + Slurp(dir / fs::path(name)) + "\n";
    return all;
}

struct Played {
    std::string dump, csv, files, sum;
    // The cut is one a close could make: no key after it was typed before
    // the game took the last key kept (a key typed ahead is lost with the
    // close, and the player types it again).
    bool clean = true;
};

// The game played without the close, in a folder of its own.
Played Uncut(const std::string& script) {
    TempDir dir;
    WritePictures(dir.path());
    Chronicler chronicler(dir.path(), Chronicler::Writes::AtOnce);
    const RunResult result =
        RunScript(dir.path(), script, kDefaultMaxTicks, false, kDefaultMaxStillPolls, &chronicler);
    return {result.dump, ChronicleCsv(chronicler.record()), Files(dir.path()),
            autoplay::ScreenChecksum(result.screen)};
}

// The game played up to the cut and closed there, then started again in the
// same folder: the kept recording replayed at once, the rest played on.
// The kept game resumed in dir, which holds what the game left there when
// it was closed: replayed at once, then played on with the rest.
Played ResumeIn(const fs::path& dir, const Cut& cut, const StartFiles& atStart) {
    std::optional<KeptGame> kept = ReadKeptGame(cut.kept);
    EXPECT_TRUE(kept.has_value());
    if (!kept) return {};
    kept->files = atStart;
    HeadlessHost live;
    const std::vector<ScriptStep> rest = ParseScript(cut.rest);
    live.Load(rest);
    bool clean = true;
    Resumption resumption(
        live,
        [&](std::uint32_t tick, std::uint64_t polls) {
            for (const ScriptStep& step : rest) {
                if (step.kind == ScriptStep::KeyAt && step.ticks < tick) clean = false;
                if (step.kind == ScriptStep::KeyAtPoll && step.ticks <= polls) clean = false;
            }
            live.GoOnFrom(tick, polls);
        },
        *kept, dir);
    EXPECT_TRUE(resumption.ok());
    Game game(resumption.host(), resumption.replayDir());
    std::string refused;
    EXPECT_TRUE(SetUpPlayers(game, std::nullopt, kept->steps, refused)) << refused;
    Chronicler chronicler(resumption.replayDir(), Chronicler::Writes::AtOnce);
    game.observer = &chronicler;
    resumption.Attach(game, &chronicler);
    try {
        Run(game);
    } catch (const ScriptEnded&) {
    }
    EXPECT_FALSE(resumption.host().Replaying()) << "the game never went on live";
    chronicler.PhaseBegins(game, Phase::End);
    // The dump counts the tones and ticks of the replay and of the live play.
    HeadlessHost both;
    const HeadlessHost& replay = resumption.host().replay();
    both.tones = replay.tones + live.tones;
    both.beeps = replay.beeps + live.beeps;
    both.ticksPassed = replay.ticksPassed + live.ticksPassed;
    return {DumpGame(game, both), ChronicleCsv(chronicler.record()), Files(dir),
            autoplay::ScreenChecksum(game.display.screen()), clean};
}

// The game played up to the cut and closed there, then started again in the
// same folder: the kept recording replayed at once, the rest played on.
Played Resumed(const Cut& cut) {
    TempDir dir;
    WritePictures(dir.path());
    const StartFiles atStart = FilesAtStart(dir.path());
    {
        Chronicler chronicler(dir.path(), Chronicler::Writes::AtOnce);
        RunScript(dir.path(), cut.kept, kDefaultMaxTicks, false, kDefaultMaxStillPolls,
                  &chronicler);
    }
    return ResumeIn(dir.path(), cut, atStart);
}

class ResumedGame : public testing::TestWithParam<const char*> {};

TEST_P(ResumedGame, EndsAsTheGamePlayedWithoutTheClose) {
    std::ifstream in(kGolden / (std::string(GetParam()) + ".script"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    ASSERT_FALSE(script.empty());
    const Played uncut = Uncut(script);
    // At the first key, part way and near the end (a game closed after its
    // last key here would have ended, and kept nothing).
    for (const double share : {0.0, 0.3, 0.6, 0.95}) {
        const Cut cut = CutAt(script, share);
        const Played resumed = Resumed(cut);
        const std::string where = std::string(GetParam()) + " cut at " + std::to_string(share);
        ASSERT_TRUE(resumed.clean) << where << ": a cut no close could make";
        EXPECT_EQ(autoplay::FirstDifference(uncut.dump, resumed.dump), "") << where;
        EXPECT_EQ(resumed.sum, uncut.sum) << where;
        EXPECT_EQ(autoplay::FirstDifference(uncut.csv, resumed.csv), "") << where;
        EXPECT_TRUE(resumed.files == uncut.files) << where << ": the folder's files differ";
    }
}

INSTANTIATE_TEST_SUITE_P(Games, ResumedGame, test::GoldenGames(), test::GoldenName);

// A game begun by loading the folder's saved game resumes exactly though
// the folder holds another saved game by then (the player saved again, or
// another game did): the replay loads the saved game its recording carries,
// and the folder's files are left as they are.
TEST(ResumedGame, AGameBegunByALoadResumesWhateverTheFolderHoldsNow) {
    TempDir own;
    WritePictures(own.path());
    RunScript(own.path(), Slurp(kGolden / "won-level1.script"));
    {
        Chronicler keeper(own.path(), Chronicler::Writes::AtOnce);
        RunScript(own.path(), Slurp(kGolden / "save-load.script"), kDefaultMaxTicks, false,
                  kDefaultMaxStillPolls, &keeper);
    }
    // The recording of a game that loads it (L) and plays on with the keys
    // the golden game took after its load, each at the game's next read,
    // carrying the folder's files.
    std::string recording;
    bool loaded = false;
    for (const ScriptStep& step : ParseScript(Slurp(kGolden / "save-load.script"))) {
        if (step.kind != ScriptStep::KeyAt) continue;
        if (!loaded && step.key.character != 'L') continue;
        if (!loaded) {
            recording = "clock " + ClockText(step.ticks - 200) + "\n";
            for (const std::string& line : CarryLines(own.path())) recording += line + "\n";
        }
        loaded = true;
        recording += "key " + KeyName(step.key) + "\n";
    }
    ASSERT_TRUE(loaded);
    ASSERT_NE(recording.find("carry VELDORIA.SAV"), std::string::npos);
    TempDir fresh;
    WritePictures(fresh.path());
    const RunResult uncut = RunScript(fresh.path(), recording);

    const std::string otherSave = "1\r\n3\r\n 5 \r\n 12 \r\n 40 \r\n";
    Put(own.path() / kSaveFileName, otherSave);
    const std::string scores = Slurp(own.path() / kScoreFileName);
    int cuts = 0;
    for (const double share : {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}) {
        const Played resumed = ResumeIn(own.path(), CutAt(recording, share), {});
        if (!resumed.clean) continue;
        ++cuts;
        EXPECT_EQ(autoplay::FirstDifference(uncut.dump, resumed.dump), "") << share;
        EXPECT_EQ(resumed.sum, autoplay::ScreenChecksum(uncut.screen)) << share;
    }
    EXPECT_EQ(cuts, 9) << "a cut no close could make";
    EXPECT_EQ(Slurp(own.path() / kSaveFileName), otherSave)
        << "the folder's saved game was written";
    EXPECT_EQ(Slurp(own.path() / kScoreFileName), scores);
}

// The offer stands over the picture the kept game was closed at.
TEST(KeptGame, ItsLastPictureIsThePictureItWasClosedAt) {
    std::ifstream in(kGolden / "save-load.script", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const Cut cut = CutAt(text.str(), 0.6);
    TempDir dir;
    WritePictures(dir.path());
    const RunResult closed = RunScript(dir.path(), cut.kept);
    const std::optional<KeptGame> kept = ReadKeptGame(cut.kept);
    ASSERT_TRUE(kept.has_value());
    const std::optional<Screen> picture = LastPicture(*kept, dir.path());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(autoplay::ScreenChecksum(*picture), autoplay::ScreenChecksum(closed.screen));
    EXPECT_NE(autoplay::ScreenChecksum(*picture),
              autoplay::ScreenChecksum(RunScript(dir.path(), CutAt(text.str(), 0.3).kept).screen));
}

// A host whose real time passes only when it sleeps, and whose player has
// left: the game waits for ever.
class AwayHost final : public RealTimeHost {
  public:
    AwayHost() : RealTimeHost(43200.0, 250) {}
    void Present(const Screen&) override {}
    void Sound(int, double) override {}

  private:
    double RealSeconds() override { return now_; }
    void Pump(int ms, bool forKey) override {
        if (forKey) throw ScriptEnded{};
        now_ += std::max(ms, 1) / 1000.0;
    }
    void Show() override {}
    void ShowChronicle() override {}
    double now_ = 43200.0;
};

// The kept game of several people goes on with them, whatever the host's
// option says, and its recording is the kept one going on.
TEST(KeptGame, AResumedGameIsPlayedByThePeopleItsRecordingNames) {
    TempDir dir;
    WritePictures(dir.path());
    const std::optional<KeptGame> kept =
        ReadKeptGame("clock 09:15:00.00\nplayers olympians,titans\nkey 1\nkey 3\n");
    ASSERT_TRUE(kept.has_value());
    AwayHost host;
    PlayedGame played(host, dir.path(), Chronicler::Writes::AtOnce, &*kept);
    played.SetPlayers(Players{});
    std::string why;
    EXPECT_EQ(played.game.players, *ParsePlayers("olympians,titans", why));
    EXPECT_EQ(played.recording.Text(), kept->text);
    EXPECT_THROW(played.Play(), ScriptEnded);
    EXPECT_EQ(played.recording.Text(), kept->text) << "no key was taken live";
    EXPECT_FALSE(fs::exists(dir.path() / kSaveFileName));
}

// A kept game played by hand-over goes on with its own id, whatever the
// host asks, and its replay rolls the dice of that id.
TEST(KeptGame, AResumedHandOverGameKeepsItsId) {
    TempDir dir;
    WritePictures(dir.path());
    const std::optional<KeptGame> kept = ReadKeptGame(
        "clock 09:15:00.00\nplayers olympians,titans\nhandover 00000000000000a5\nkey 1\nkey 3\n");
    ASSERT_TRUE(kept.has_value());
    AwayHost host;
    PlayedGame played(host, dir.path(), Chronicler::Writes::AtOnce, &*kept);
    played.SetPlayers(Players{});
    std::string why;
    EXPECT_TRUE(played.SetHandOver(NewHandOverId(), why)) << why;
    EXPECT_EQ(played.game.handOverId, 0xa5u);
    EXPECT_EQ(played.game.input.random().gameId(), 0xa5u);
    EXPECT_EQ(played.recording.Text(), kept->text);
    EXPECT_THROW(played.Play(), ScriptEnded);
    // The deal drew from the game: both reseeds of the new game counted.
    EXPECT_GT(played.game.input.random().reseeds(), 43u);
}

// What a kept file holds decides whether there is a game to go on with.
TEST(KeptGame, OnlyARecordingWithAKeyIsAGameToGoOnWith) {
    struct Case {
        const char* what;
        const char* text;
        bool game;
        const char* keptText;
    };
    for (const Case& c : {
             Case{"empty", "", false, ""},
             Case{"closed at its title", "# A game\nclock 09:15:00.00\n", false, ""},
             Case{"a key", "clock 09:15:00.00\nat 5 key 1\n", true,
                  "clock 09:15:00.00\nat 5 key 1\n"},
             Case{"last line cut short", "clock 09:15:00.00\nat 5 key 1\nat 9 ke", true,
                  "clock 09:15:00.00\nat 5 key 1\n"},
             Case{"no recording", "clock 09:15:00.00\nat 5 key 1\nnonsense here\n", false, ""},
         }) {
        const std::optional<KeptGame> kept = ReadKeptGame(c.text);
        EXPECT_EQ(kept.has_value(), c.game) << c.what;
        if (kept) {
            EXPECT_EQ(kept->text, c.keptText) << c.what;
        }
    }
}

// The kept folder: a game's start files and recording, read back as they
// were kept; a new game's start replaces them all; a game that ended keeps
// nothing.
TEST(KeptGame, TheFolderKeepsAGameUntilItEnds) {
    TempDir dir;
    KeptGameFolder folder(dir.path());
    EXPECT_FALSE(folder.Read().has_value()) << "nothing kept yet";
    Recording recording(100);
    folder.Start(recording);
    EXPECT_FALSE(folder.Read().has_value()) << "a game with no key is no game to go on with";
    recording.Key({105, 0}, {'7', 8});
    folder.Keep(recording);
    std::optional<KeptGame> kept = folder.Read();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->text, recording.Text());

    // The game resumed goes on in the same folder: its recording is whole.
    Recording resumed = Recording::GoingOn(kept->text);
    folder.Start(resumed);
    resumed.Key({110, 0}, {'3', 4});
    folder.Close(resumed);
    kept = folder.Read();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->text, recording.Text() + "at 110 key 3\n");

    // A new game's start replaces it.
    Recording fresh(200);
    folder.Start(fresh);
    EXPECT_FALSE(folder.Read().has_value());

    folder.Remove();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / std::string(kKeptGameFolderName)));
}

}  // namespace
}  // namespace veldoria::test
