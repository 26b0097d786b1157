// Golden games: whole recorded games replayed on the headless runner must end
// exactly as they did when they were recorded, dump line for line, screen
// pixel for pixel and the game's record (its chronicle CSV) byte for byte.  Any change to the
// rules, the pictures or the random draws shows here first; the README beside the scripts says how
// to record them again after a deliberate change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "game/save_file.h"
#include "platform/chronicle.h"
#include "scores/score_file.h"
#include "session/chronicler.h"
#include "session/runner.h"
#include "tests/replay/golden_games.h"
#include "tests/support/fixture.h"
#include "tools/autoplay/autoplay.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(VELDORIA_SOURCE_DIR) / "tests/replay/golden";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A golden game replayed in a fresh directory with the pictures.
struct Replay {
    explicit Replay(const std::string& name) {
        WritePictures(dir.path());
        script = ReadAll(kGolden / (name + ".script"));
        expectedDump = ReadAll(kGolden / (name + ".dump"));
        expectedSum = Trimmed(ReadAll(kGolden / (name + ".sum")));
        expectedCsv = ReadAll(kGolden / (name + ".csv"));
        // The record is kept as veldoria-headless --chronicle keeps it: beside
        // the saved game too, so a game loaded goes on with its story.
        Chronicler chronicler(dir.path(), Chronicler::Writes::AtOnce);
        result = RunScript(dir.path(), script, kDefaultMaxTicks, false, kDefaultMaxStillPolls,
                           &chronicler);
        csv = ChronicleCsv(chronicler.record());
    }
    std::optional<ScoreTable> Scores() const {
        const std::string bytes = ReadAll(dir.path() / std::string(kScoreFileName));
        return ParseScoreFile(bytes);
    }
    TempDir dir;
    std::string script, expectedDump, expectedSum, expectedCsv, csv;
    RunResult result;
};

class GoldenGame : public testing::TestWithParam<const char*> {};

TEST_P(GoldenGame, ReplaysToTheSameDumpAndScreen) {
    const Replay replay(GetParam());
    ASSERT_FALSE(replay.script.empty()) << "no script for " << GetParam();
    ASSERT_FALSE(replay.expectedDump.empty());
    EXPECT_EQ(replay.result.error, "");
    EXPECT_EQ(autoplay::FirstDifference(replay.expectedDump, replay.result.dump), "");
    EXPECT_EQ(autoplay::ScreenChecksum(replay.result.screen), replay.expectedSum);
    // Every row of the record: who won and lost each battle, what each turn
    // received, the owners at each turn's end.
    ASSERT_FALSE(replay.expectedCsv.empty()) << "no chronicle for " << GetParam();
    EXPECT_EQ(autoplay::FirstDifference(replay.expectedCsv, replay.csv), "");
    EXPECT_TRUE(replay.csv == replay.expectedCsv) << "the chronicle differs in its bytes";
}

INSTANTIATE_TEST_SUITE_P(Games, GoldenGame, test::GoldenGames(), test::GoldenName);

// A failed comparison names the first line that differs and its number.
TEST(GoldenGame, DifferenceNamesTheFirstDifferingLine) {
    struct Case {
        const char *expected, *actual, *difference;
    };
    for (const Case& c : {Case{"a\nb\n", "a\nb\n", ""},
                          Case{"a\nb\nc\n", "a\nx\ny\n", "line 2: expected 'b', got 'x'"},
                          Case{"a\n", "a\nb\n", "line 2: expected '(no line)', got 'b'"},
                          Case{"a\nb\n", "a\n", "line 2: expected 'b', got '(no line)'"}})
        EXPECT_EQ(autoplay::FirstDifference(c.expected, c.actual), c.difference) << c.actual;
}

// Each ending books exactly one game in the score file, at the game's level.
TEST(GoldenGame, EndingsAreBookedInTheScoreFile) {
    struct Case {
        const char* name;
        int level;
        bool won;
    };
    for (const Case& c : {Case{"won-level1", 1, true}, Case{"lost", 7, false},
                          Case{"conceded", 7, false}, Case{"watched-fast", 7, false}}) {
        const Replay replay(c.name);
        const std::optional<ScoreTable> scores = replay.Scores();
        ASSERT_TRUE(scores) << c.name << ": no readable " << kScoreFileName;
        ScoreTable expected;
        (c.won ? expected.Won : expected.Lost)[c.level] = 1;
        EXPECT_EQ(*scores, expected) << c.name;
    }
}

// A game of several people books nothing in the score table, however it
// ends: a person's win, or every person out and a computer's win watched.
TEST(GoldenGame, GamesOfSeveralPeopleBookNothing) {
    for (const char* name : {"several-titans-won", "several-out"}) {
        const Replay replay(name);
        EXPECT_EQ(replay.result.dump.rfind("phase RecordResult\n", 0), 0u) << name;
        EXPECT_FALSE(fs::exists(replay.dir.path() / std::string(kScoreFileName))) << name;
    }
    // The Titans, played by a person, hold the island at the end; in the
    // other game the eliminated dialog was answered by watching on.
    EXPECT_NE(Replay("several-titans-won").result.dump.find("\nCurrentFaction 4\n"),
              std::string::npos);
    EXPECT_NE(Replay("several-out").result.dump.find("\nWatchMode 1\n"), std::string::npos);
}

// A person out before the end: the record shows the first person's last
// city lost while the other person still holds cities, and turns played on.
TEST(GoldenGame, APersonIsOutWhileAnotherPlaysOn) {
    const Replay replay("several-out");
    std::istringstream csv(replay.csv);
    std::string header, line;
    std::getline(csv, header);
    int calydoniansOut = 0, olympiansOut = 0, turn = 0;
    while (std::getline(csv, line)) {
        ++turn;
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        ASSERT_GT(cells.size(), 10u);
        // cities_olympians and cities_calydonians, the 3rd and the 11th.
        if (olympiansOut == 0 && cells[2] == "0") olympiansOut = turn;
        if (calydoniansOut == 0 && cells[10] == "0") calydoniansOut = turn;
    }
    EXPECT_GT(calydoniansOut, 0);
    EXPECT_GT(olympiansOut, calydoniansOut);
    EXPECT_GT(turn, olympiansOut);
}

// The saved and loaded game leaves its save on disk, and play went on from
// the loaded map: a loaded game keeps the level but has no deal quota and no
// starting army, which only the new game's questions set.
TEST(GoldenGame, SavedGameStaysOnDiskAfterTheLoad) {
    const Replay replay("save-load");
    const std::string bytes = ReadAll(replay.dir.path() / std::string(kSaveFileName));
    const std::optional<SavedGame> saved = ParseSavedGame(bytes);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Level, 1);
    for (const char* line : {"\nLevel 1\n", "\nHumanStartCities 0\n", "\nStartArmies 0\n"})
        EXPECT_NE(replay.result.dump.find(line), std::string::npos) << line;
    EXPECT_EQ(saved->players, Players{});
    // Several people's saved game names them before its numbers.
    const Replay several("several-save-load");
    const std::string theirs = ReadAll(several.dir.path() / std::string(kSaveFileName));
    EXPECT_EQ(theirs.rfind("players olympians,argonauts\r\n", 0), 0u) << theirs.substr(0, 40);
    ASSERT_TRUE(ParseSavedGame(theirs));
    EXPECT_TRUE(ParseSavedGame(theirs)->players.Several());
}

}  // namespace
}  // namespace veldoria::test
