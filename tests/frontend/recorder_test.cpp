// A recording kept in its file as the game goes: what a killed game leaves,
// and the targets that are refused before a game starts.
#include "frontend/recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/fifo.h"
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

TEST(RecordingFile, RefusesAFolderOrATargetThatCannotBeWritten) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "folder");
    EXPECT_EQ(RecordingFile::Claim(dir.path() / "folder"), "it is a folder");
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
    EXPECT_EQ(RecordingFile::Claim(dir.path() / "missing" / "game.rec"),
              "no file can be written there");
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
#ifndef _WIN32
    fs::create_symlink("folder", dir.path() / "link");
    EXPECT_EQ(RecordingFile::Claim(dir.path() / "link"), "it is a folder");
#endif
}

#ifndef _WIN32
// As every output: a FIFO is written into as the game goes, once, and never
// replaced; a link leads to the file that is written, and stays a link.
TEST(RecordingFile, WritesIntoAFifoAndThroughALink) {
    test::TempDir dir;
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "through a link" : "straight");
        test::FifoReader fifo(dir.path() / (linked ? "fifo2" : "fifo"));
        fs::path target = fifo.path();
        if (linked) {
            target = dir.path() / "fifo.link";
            fs::create_symlink(fifo.path().filename(), target);
        }
        ASSERT_EQ(RecordingFile::Claim(target), "");
        Recording recording(1000);
        RecordingFile kept(target, recording);
        recording.Key({1005, 0}, {'7', 8});
        kept.Keep(recording);
        recording.Key({1010, 0}, {'\r', 28});
        EXPECT_TRUE(kept.Finish(recording));
        EXPECT_EQ(fs::symlink_status(fifo.path()).type(), fs::file_type::fifo);
        EXPECT_EQ(fifo.Take(), recording.Text());
    }
    const fs::path file = dir.path() / "game.rec", link = dir.path() / "game.link";
    Put(file, "an old recording");
    fs::create_symlink("game.rec", link);
    ASSERT_EQ(RecordingFile::Claim(link), "");
    Recording recording(1000);
    RecordingFile kept(link, recording);
    recording.Key({1005, 0}, {'7', 8});
    kept.Keep(recording);
    EXPECT_EQ(Slurp(file), recording.Text());
    EXPECT_TRUE(kept.Finish(recording));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(file), recording.Text());
}
#endif

// The page keeps the recording by adding each part it is sent: every key's
// line comes once, in order, nothing comes twice, and the parts joined are
// the recording byte for byte.
TEST(RecordingTail, SendsEachKeyOnceAndThePartsJoinedAreTheRecording) {
    Recording recording(1000);
    RecordingTail tail;
    std::string page(tail.Added(recording));
    EXPECT_EQ(page, recording.Text());
    EXPECT_EQ(tail.Added(recording), "");
    recording.Key({1005, 0}, {'7', 8});
    EXPECT_EQ(tail.Added(recording), "at 1005 key 7\n");
    recording.Key({1005, 3}, {'#', 4});
    recording.Key({1010, 0}, {'\r', 28});
    const std::string both(tail.Added(recording));
    EXPECT_EQ(both.substr(0, 13), "poll 3 key #\n");
    EXPECT_EQ(std::count(both.begin(), both.end(), '\n'), 2);
    page = page + "at 1005 key 7\n" + both;
    EXPECT_EQ(page, recording.Text());
    EXPECT_EQ(tail.Added(recording), "");
}

}  // namespace
}  // namespace veldoria
