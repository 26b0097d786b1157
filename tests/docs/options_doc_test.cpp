// The manual page's Options name every option the window's game lists in
// its --help, so an option added to one is not missing from the other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/command.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;

TEST(OptionsDoc, TheManualPageNamesEveryOptionOfTheHelp) {
    const fs::path game = BuiltProgram("programs/desktop/veldoria");
    if (!fs::exists(game)) GTEST_SKIP() << "the window's game is not built";
    TempDir dir;
    const fs::path help = dir.path() / "help.txt";
    ASSERT_EQ(RunProgram(game, {"--help"}, help), 0);
    const std::string page = Slurp(fs::path(VELDORIA_SOURCE_DIR) / "docs/man/tail.md");
    std::istringstream lines(Slurp(help));
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        // An option's line: two blanks, then --name, then its value or its text.
        if (line.rfind("  --", 0) != 0) continue;
        const std::string name = line.substr(2, line.find_first_of(" =", 2) - 2);
        ++options;
        EXPECT_NE(page.find("`" + name), std::string::npos) << name << " is not in the page";
    }
    EXPECT_GT(options, 10) << "no options read from --help";
}

}  // namespace
}  // namespace veldoria::test
