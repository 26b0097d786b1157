// veldoria --players refuses, before any window opens, a list without the
// Olympians, an unknown name, an empty name or a name given twice: exit 2
// and a message naming the four factions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/command.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

TEST(PlayersOption, RefusesABadListNamingTheFourFactions) {
    test::TempDir dir;
    const fs::path game = test::BuiltProgram("programs/desktop/veldoria");
    struct Case {
        const char* list;
        const char* said;
    };
    const Case cases[] = {
        {"titans", "the olympians are missing"},
        {"calydonians,argonauts,titans", "the olympians are missing"},
        {"olympians,zeus", "unknown faction 'zeus'"},
        {"Olympians", "unknown faction 'Olympians'"},
        {"olympians,,titans", "an empty name"},
        {"olympians,titans,olympians", "olympians given twice"},
    };
    const fs::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // --dir names a folder that is missing: had the list been taken, the
        // game would have made it.
        EXPECT_EQ(
            test::RunProgram(game, {"--dir", (dir.path() / "game").string(), "--players", c.list},
                             out, err),
            2);
        const std::string said = test::Slurp(err);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        for (const char* faction : {"olympians", "calydonians", "argonauts", "titans"})
            EXPECT_NE(said.find(faction), std::string::npos) << said;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "game")) << "no game was started";
}

// A recording watched names its own players: one whose players line the
// game refuses is refused as damaged before any window opens, and
// --players beside --replay is refused too.
TEST(PlayersOption, AWatchedRecordingsPlayersLineIsChecked) {
    test::TempDir dir;
    const fs::path game = test::BuiltProgram("programs/desktop/veldoria");
    const fs::path script = dir.path() / "bad.script";
    test::Put(script, "clock 10:00:00.00\nplayers titans\nkey 1\n");
    const fs::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    EXPECT_EQ(test::RunProgram(game, {"--replay", script.string()}, out, err), 2);
    std::string said = test::Slurp(err);
    EXPECT_NE(said.find("is damaged: line 2: players: the olympians are missing"),
              std::string::npos)
        << said;
    EXPECT_EQ(
        test::RunProgram(game, {"--replay", script.string(), "--players", "olympians"}, out, err),
        2);
    said = test::Slurp(err);
    EXPECT_NE(said.find("names its own players"), std::string::npos) << said;
}

}  // namespace
}  // namespace veldoria
