// The scripted player and its recording: a game played through the keyboard
// and recorded must replay on the headless runner to exactly the same end,
// including keys taken right after a flush, keys taken by the poll between
// watched turns, and the save and load of a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/key_script.h"
#include "session/runner.h"
#include "tests/support/fixture.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/player.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;
using autoplay::Plan;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct Case {
    const char* what;
    Plan plan;
    const char* clock;
    std::vector<std::string> dumpLines;        // lines the final dump must hold
    const char* scriptHolds;                   // a line the script must hold, or ""
    const char* scriptLacks = "no such line";  // a line it must not hold
};

Plan Named(const char* name) {
    return *autoplay::NamedPlan(name);
}

std::vector<Case> Cases() {
    Plan instant = Named("winner");
    instant.thinkTicks = 0;  // keys at the read's own tick wherever a replay allows it
    Plan slowWatch = Named("passive");
    slowWatch.eliminated = '2';
    slowWatch.hashAfterPolls = 3;  // the clock moves between slowly watched turns
    slowWatch.quitOption = '3';
    slowWatch.atScoreboard = 'Q';
    Plan fastHash = Named("passive");
    fastHash.hashAfterPolls = 1;  // the first poll after the dialog's key
    fastHash.quitOption = '1';
    Plan lateHash = Named("passive");
    lateHash.hashAfterPolls = 2;  // at full speed the clock stands: never given
    Plan saveLoad = Named("save-load");
    saveLoad.stopAfterTurns = 4;
    return {
        {"winner", Named("winner"), "09:15:00.00", {"phase RecordResult", "CurrentFaction 1"}, ""},
        {"instant keys", instant, "09:15:00.00", {"phase RecordResult"}, ""},
        {"passive, watched fast",
         Named("passive"),
         "09:15:00.00",
         {"phase RecordResult", "FastMode 1", "WatchMode 1"},
         ""},
        {"# while watching slowly", slowWatch, "10:00:00.00", {"phase End", "FastMode 1"}, "key #"},
        {"# at full speed",
         fastHash,
         "10:00:00.00",
         {"phase RecordResult", "CurrentFaction 3", "FastMode 1"},
         "key #"},
        {"# wanted later at full speed",
         lateHash,
         "10:00:00.00",
         {"phase RecordResult"},
         "",
         "key #"},
        {"save, new game, load",
         saveLoad,
         "09:15:00.00",
         {"phase PlayerTurn", "HumanStartCities 0", "StartArmies 0"},
         "key L"},
    };
}

TEST(Recording, ReplaysToTheSameGame) {
    for (const Case& c : Cases()) {
        TempDir playDir, replayDir;
        WritePictures(playDir.path());
        WritePictures(replayDir.path());
        autoplay::Player player(c.plan);
        const autoplay::Recording recording = autoplay::PlayGame(playDir.path(), player, c.clock);
        ASSERT_EQ(recording.error, "") << c.what;
        const RunResult replay = RunScript(replayDir.path(), recording.script);
        EXPECT_EQ(replay.error, "") << c.what;
        EXPECT_EQ(autoplay::FirstDifference(recording.dump, replay.dump), "") << c.what;
        EXPECT_EQ(autoplay::ScreenChecksum(*recording.screen),
                  autoplay::ScreenChecksum(replay.screen))
            << c.what;
        for (const char* file : {"VELDORIA.SCR", "VELDORIA.SAV"})
            EXPECT_EQ(ReadAll(playDir.path() / file), ReadAll(replayDir.path() / file))
                << c.what << ": " << file;
        // The game went where the case says, so the path it names was taken.
        for (const std::string& line : c.dumpLines)
            EXPECT_TRUE(Has(recording.dump, "\n" + line + "\n") || recording.dump.starts_with(line))
                << c.what << ": no line '" << line << "'";
        EXPECT_TRUE(Has(recording.script, c.scriptHolds)) << c.what;
        EXPECT_FALSE(Has(recording.script, c.scriptLacks)) << c.what;
        EXPECT_TRUE(recording.script.starts_with(std::string("clock ") + c.clock + "\n")) << c.what;
    }
}

// A key asked for right after a flush, with no thinking time, is recorded
// one tick later: on replay a key of the flush's own tick would be flushed.
TEST(Recording, KeyAfterAFlushWaitsForTheNextTick) {
    TestGame t;
    struct Instant : autoplay::Strategy {
        std::optional<autoplay::KeyPress> Next(const Game&, autoplay::Read read) override {
            if (read == autoplay::Read::Poll || ++reads > 2) return std::nullopt;
            return autoplay::KeyPress{*KeyByName("X"), 0};
        }
        int reads = 0;
    } instant;
    autoplay::RecordingHost host(1000, instant, "");
    host.Attach(t.game);
    EXPECT_TRUE(host.TakeKey(Host::KeyRead::Wait));  // taken at once, tick 1000
    EXPECT_FALSE(host.TakeKey(Host::KeyRead::Flush));
    EXPECT_FALSE(host.TakeKey(Host::KeyRead::Poll));
    EXPECT_TRUE(host.TakeKey(Host::KeyRead::Wait));  // the clock runs one tick first
    EXPECT_EQ(host.Ticks(), 1001u);
    EXPECT_TRUE(Has(host.script(), "at 1000 key X\nat 1001 key X\n")) << host.script();
    EXPECT_THROW(host.TakeKey(Host::KeyRead::Wait), ScriptEnded);
}

}  // namespace
}  // namespace veldoria::test
