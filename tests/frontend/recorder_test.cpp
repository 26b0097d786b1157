// A recording kept in its file as the game goes: what a killed game leaves,
// and the targets that are refused before a game starts.
#include "frontend/recorder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>

#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;
using test::Put;
using test::Slurp;

TEST(RecordingFile, HoldsEveryKeyTakenWithoutAnEnd) {
    test::TempDir dir;
    const fs::path file = dir.path() / "game.rec";
    Put(file, "an old recording, replaced");
    Put(dir.path() / "game.rec.tmp999999999-0", "what a killed write left");
    ASSERT_EQ(RecordingFile::Claim(file), "");
    EXPECT_FALSE(fs::exists(dir.path() / "game.rec.tmp999999999-0"));
    Recording recording(1000);
    RecordingFile kept(file, recording);
    EXPECT_EQ(Slurp(file), recording.Text());
    recording.Key({1005, 0}, {'7', 8});
    kept.Keep(recording);
    recording.Key({1005, 3}, {'#', 4});
    kept.Keep(recording);
    // No Finish: this is what a game killed here leaves on disk.
    EXPECT_EQ(Slurp(file), recording.Text());
    EXPECT_NE(Slurp(file).find("at 1005 key 7\npoll 3 key #\n"), std::string::npos);
    recording.Key({1010, 0}, {'\r', 28});
    EXPECT_TRUE(kept.Finish(recording));
    EXPECT_EQ(Slurp(file), recording.Text());
}

// Each key is written with the moment it entered the buffer: its tick, or
// the look at the keyboard that took it while the clock stood still, from
// the very first look on.
TEST(Recording, WritesEachKeyAtItsTickOrItsLook) {
    struct Case {
        KeyStamp stamp;
        const char* line;
    };
    for (const Case& c : {Case{{1005, 0}, "at 1005 key 7\n"}, Case{{1005, 1}, "poll 1 key 7\n"},
                          Case{{0, 2}, "poll 2 key 7\n"}, Case{{0, 0}, "at 0 key 7\n"}}) {
        Recording recording(1000);
        const std::string before = recording.Text();
        recording.Key(c.stamp, {'7', 8});
        EXPECT_EQ(recording.Text(), before + c.line);
    }
}

TEST(RecordingFile, RefusesATargetThatIsNoRegularFileOrCannotBeWritten) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "folder");
    EXPECT_EQ(RecordingFile::Claim(dir.path() / "folder"), "it is not a regular file");
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
    EXPECT_EQ(RecordingFile::Claim(dir.path() / "missing" / "game.rec"),
              "no file can be written there");
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
#ifndef _WIN32
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(RecordingFile::Claim(fifo), "it is not a regular file");
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(RecordingFile::Claim("/dev/full"), "it is not a regular file");
        EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
    }
    // A link to a device is the device.
    fs::create_symlink(fifo, dir.path() / "link");
    EXPECT_EQ(RecordingFile::Claim(dir.path() / "link"), "it is not a regular file");
#endif
}

}  // namespace
}  // namespace veldoria
