// veldoria --dir makes the last folder of its path when it is missing, and
// refuses, before any window opens, a path whose parent folder is missing or
// that names no folder, making nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/command.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

TEST(DirOption, RefusesAPathWhoseParentIsMissingOrThatIsNoFolder) {
    test::TempDir dir;
    const fs::path game = test::BuiltProgram("programs/desktop/veldoria");
    test::Put(dir.path() / "file", "not a folder");
    struct Case {
        fs::path given;
        const char* said;
    };
    const Case cases[] = {
        {dir.path() / "missing" / "x" / "y", "does not exist"},
        {dir.path() / "missing" / "y", "does not exist"},
        {dir.path() / "file", "not a folder"},
    };
    const fs::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.string());
        EXPECT_EQ(test::RunProgram(game, {"--dir", c.given.string()}, out, err), 2);
        const std::string said = test::Slurp(err);
        EXPECT_NE(said.find("veldoria: cannot use --dir"), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "missing")) << "no folder was made";
    EXPECT_EQ(test::Slurp(dir.path() / "file"), "not a folder");
}

}  // namespace
}  // namespace veldoria
