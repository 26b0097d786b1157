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

}  // namespace
}  // namespace veldoria
