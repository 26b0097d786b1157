// The dice of a game played by hand-over follow the game so far, never the
// moment a key was pressed: the same turns played with other pauses roll the
// same dice, and a saved game loads with the dice it was saved with, so no
// player can roll a turn again by playing it again before sending it on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/players.h"
#include "platform/files.h"
#include "platform/key_script.h"
#include "session/players_setup.h"
#include "session/runner.h"
#include "tests/support/fixture.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/player.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kGameId = 0x5eed0fd1ce5a11ed;

Players OlympiansAndTitans() {
    std::string why;
    return *ParsePlayers("olympians,titans", why);
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The dump without the lines that count what the host did over the whole
// run rather than where the game stands: the ticks waited (which count the
// pauses themselves) and, where asked, the tones and beeps sounded.
std::string GameOf(std::string_view dump, bool withSounds = true) {
    std::vector<std::string> kept;
    for (const std::string& line : Lines(dump)) {
        if (line.starts_with("ticks ")) continue;
        if (!withSounds && (line.starts_with("tones ") || line.starts_with("beeps "))) continue;
        kept.push_back(line);
    }
    return Joined(kept);
}

// The recording with other pauses from its firstKey-th key on: each `at`
// key a little later than the one before it was, by a growing delay, so
// every key still comes while the game waits for it, only after a longer
// pause.
std::string WithOtherPauses(std::string_view script, int firstKey) {
    std::vector<std::string> lines = Lines(script);
    int key = 0;
    std::uint32_t delay = 0;
    for (std::string& line : lines) {
        if (!line.starts_with("at ")) continue;
        if (key++ < firstKey) continue;
        delay += static_cast<std::uint32_t>(key * 7 % 23);
        const std::size_t blank = line.find(' ', 3);
        const std::uint32_t tick =
            static_cast<std::uint32_t>(std::stoul(line.substr(3, blank - 3)));
        line = "at " + std::to_string(tick + delay) + line.substr(blank);
    }
    return Joined(lines);
}

std::string Without(std::string_view script, std::string_view prefix) {
    std::vector<std::string> kept;
    for (const std::string& line : Lines(script))
        if (!line.starts_with(prefix)) kept.push_back(line);
    return Joined(kept);
}

std::string Replayed(std::string_view script) {
    TempDir dir;
    WritePictures(dir.path());
    const RunResult run = RunScript(dir.path(), script);
    EXPECT_EQ(run.error, "");
    return run.dump;
}

std::string TicksLine(std::string_view dump) {
    for (const std::string& line : Lines(dump))
        if (line.starts_with("ticks ")) return line;
    return {};
}

// A game of two people played by hand-over, turn after turn with attacks,
// played again with other pauses between its keys from the draw of who
// plays first on: the same dump, but for the ticks waited.  The same keys
// in the same game at one device (its handover line taken out) draw from
// the clock, so there the pauses change the game.
TEST(HandOverDice, TheSameTurnsWithOtherPausesRollTheSameDice) {
    TempDir playDir;
    WritePictures(playDir.path());
    autoplay::Plan plan = *autoplay::NamedPlan("winner");
    plan.stopAfterTurns = 8;
    autoplay::Player player(plan);
    const autoplay::Recording recording = autoplay::PlayGame(
        playDir.path(), player, "10:00:00.00", kDefaultMaxTicks, OlympiansAndTitans(), kGameId);
    ASSERT_EQ(recording.error, "");
    ASSERT_NE(recording.script.find("\n" + HandOverDirective(kGameId) + "\n"), std::string::npos);
    // Battles were fought, so there were dice to roll.
    ASSERT_NE(recording.script.find(" key A\n"), std::string::npos);

    // The level, the largest army, then every key from the draw of who plays first.
    const std::string retimed = WithOtherPauses(recording.script, 2);
    const std::string played = Replayed(recording.script);
    const std::string playedSlower = Replayed(retimed);
    EXPECT_EQ(played, recording.dump);
    EXPECT_NE(TicksLine(played), TicksLine(playedSlower));
    EXPECT_EQ(GameOf(played), GameOf(playedSlower));

    const std::string atOneDevice = Without(recording.script, "handover ");
    const std::string atOneDeviceSlower = Without(retimed, "handover ");
    ASSERT_NE(atOneDevice, recording.script);
    EXPECT_NE(GameOf(Replayed(atOneDevice)), GameOf(Replayed(atOneDeviceSlower)));
}

// A game played by hand-over, saved, then loaded by a new game and played
// on with keys K, ends as the same saved game loaded at another device at
// another time of day, after other draws, and played on with K pressed at
// other moments: the load brings the dice back to where the save left them.
// Only the host's totals (tones, beeps, ticks) count what came before the
// load as well.
TEST(HandOverDice, ASavedGameLoadsWithTheDiceItWasSavedWith) {
    TempDir playDir;
    WritePictures(playDir.path());
    autoplay::Plan plan = *autoplay::NamedPlan("save-load");
    plan.stopAfterTurns = 6;
    autoplay::Player player(plan);
    const autoplay::Recording recording = autoplay::PlayGame(
        playDir.path(), player, "09:15:00.00", kDefaultMaxTicks, OlympiansAndTitans(), kGameId);
    ASSERT_EQ(recording.error, "");

    // The recording: its head, the keys up to the save (Q, 3), then the new
    // game (2) and the load (L), then K.
    const std::vector<std::string> lines = Lines(recording.script);
    std::size_t load = 0;
    for (std::size_t i = 3; i < lines.size() && load == 0; ++i)
        if (lines[i].ends_with(" key L") && lines[i - 1].ends_with(" key 2") &&
            lines[i - 2].ends_with(" key 3") && lines[i - 3].ends_with(" key Q"))
            load = i;
    ASSERT_NE(load, 0u) << recording.script;
    std::vector<std::string> keysAfter;
    for (std::size_t i = load + 1; i < lines.size(); ++i)
        if (lines[i].starts_with("at "))
            keysAfter.push_back(lines[i].substr(lines[i].find(" key ")));
    ASSERT_GT(keysAfter.size(), 20u);

    // The saved game as the save wrote it: the recording up to its 3.
    TempDir saveDir;
    WritePictures(saveDir.path());
    const std::vector<std::string> toSave(lines.begin(), lines.begin() + load - 1);
    ASSERT_EQ(RunScript(saveDir.path(), Joined(toSave)).error, "");
    const files::ReadResult saved = files::ReadWhole(saveDir.path() / "VELDORIA.SAV", 4096);
    ASSERT_EQ(saved.status, files::ReadStatus::Ok);
    ASSERT_TRUE(saved.content.starts_with("players olympians,titans\r\nhandover " +
                                          HexWord(kGameId) + " "));

    // Another device, the same game: a new game finds the saved game, loads
    // it, and K follows, each key whenever the game asks for it.
    TempDir otherDir;
    WritePictures(otherDir.path());
    ASSERT_TRUE(files::WriteWhole(otherDir.path() / "VELDORIA.SAV", saved.content));
    std::string other =
        "clock 16:20:00.00\nplayers olympians,titans\n" + HandOverDirective(kGameId) + "\nkey L\n";
    for (const std::string& key : keysAfter) other += key.substr(1) + "\n";
    const RunResult there = RunScript(otherDir.path(), other);
    ASSERT_EQ(there.error, "");

    const std::string here = Replayed(recording.script);
    EXPECT_EQ(here, recording.dump);
    EXPECT_EQ(GameOf(here, false), GameOf(there.dump, false));
    // The game went on from the load: no starting army was asked for.
    EXPECT_NE(here.find("\nStartArmies 0\n"), std::string::npos);
}

}  // namespace
}  // namespace veldoria::test
