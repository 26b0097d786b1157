// veldoria --replay and --pace refuse, before any window opens and with
// status 2, a pace with no recording to watch and a recording that holds
// no key to replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/command.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

TEST(ReplayOption, RefusesAPaceWithoutARecordingAndAnEmptyRecording) {
    test::TempDir dir;
    const fs::path game = test::BuiltProgram("programs/desktop/veldoria");
    const fs::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    const std::string gameDir = (dir.path() / "game").string();

    EXPECT_EQ(test::RunProgram(game, {"--dir", gameDir, "--pace=fast"}, out, err), 2);
    EXPECT_NE(test::Slurp(err).find("--pace is for watching a recording"), std::string::npos)
        << test::Slurp(err);

    // Empty: no key, type, at or poll line, whatever else it holds.
    struct Case {
        const char* what;
        const char* text;
    };
    for (const auto& [what, text] : {
             Case{"nothing at all", ""},
             Case{"a clock alone", "clock 09:15:00.00\n"},
             Case{"comments and waits", "# a game\nclock 09:15:00.00\nwait 20\n# the end\n"},
         }) {
        const fs::path recording = dir.path() / "empty.script";
        std::ofstream(recording, std::ios::binary) << text;
        EXPECT_EQ(
            test::RunProgram(game, {"--dir", gameDir, "--replay", recording.string()}, out, err), 2)
            << what;
        EXPECT_NE(test::Slurp(err).find("is empty: it holds no key to replay"), std::string::npos)
            << what << ": " << test::Slurp(err);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "game")) << "no game or watch was started";
}

}  // namespace
}  // namespace veldoria
