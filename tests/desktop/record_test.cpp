// veldoria --record refuses, before any window opens, a target the rule of
// every output refuses (a folder) or that could not be kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/command.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

// Runs the built game with --record aimed at a folder, at a file whose parent folder does not
// exist and, except on Windows, at a symbolic link to the folder. Each run must end with status 2
// and an error, and must not report a saved recording. Afterwards the folder must still be there
// and the --dir folder must not have been made.
TEST(RecordOption, RefusesAtStartAFolderOrATargetThatCannotBeWritten) {
    test::TempDir dir;
    const fs::path game = test::BuiltProgram("programs/desktop/veldoria");
    fs::create_directory(dir.path() / "folder");
    std::vector<fs::path> targets = {dir.path() / "folder", dir.path() / "missing" / "game.rec"};
#ifndef _WIN32
    // A relative link target is resolved from the link's own directory, so this one leads to the
    // folder made above.
    fs::create_symlink("folder", dir.path() / "link");
    targets.push_back(dir.path() / "link");
#endif
    const fs::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    for (const fs::path& target : targets) {
        EXPECT_EQ(test::RunProgram(
                      game, {"--dir", (dir.path() / "game").string(), "--record", target.string()},
                      out, err),
                  2)
            << target;
        EXPECT_NE(test::Slurp(err).find("veldoria: cannot record to"), std::string::npos)
            << test::Slurp(err);
        EXPECT_EQ(test::Slurp(out).find("Recording saved"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
    EXPECT_FALSE(fs::exists(dir.path() / "game")) << "no game was started";
}

}  // namespace
}  // namespace veldoria
