// The file a game is sent on in: named for the game and the turn, written
// whole, and never over a file of that name holding another hand-over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/sdl/hand_over_file.h"
#include "tests/support/fixture.h"

namespace veldoria::desktop {
namespace {

namespace fs = std::filesystem;

TEST(HandOverFile, TheNameSaysTheGameAndTheTurn) {
    EXPECT_EQ(HandOverFileName(0x0123456789abcdefULL, 5, "titans"),
              "veldoria-01234567-round-5-titans.txt");
    // The id's leading zeros are kept: the eight digits always name it.
    EXPECT_EQ(HandOverFileName(0xabcdULL, 12, "olympians"),
              "veldoria-00000000-round-12-olympians.txt");
}

TEST(HandOverFile, AnotherHandOverOfThatNameIsNeverWrittenOver) {
    const test::TempDir dir;
    const std::string name = "veldoria-01234567-round-5-titans.txt";
    const fs::path first = SaveHandOverFile(dir.path(), name, "#game=AAAA\n");
    EXPECT_EQ(first, dir.path() / name);
    EXPECT_EQ(test::Slurp(first), "#game=AAAA\n");
    // The same game sent again at the same turn: the one file.
    EXPECT_EQ(SaveHandOverFile(dir.path(), name, "#game=AAAA\n"), first);
    // Another game at that turn (played again after a load): a name of its own.
    const fs::path second = SaveHandOverFile(dir.path(), name, "#game=BBBB\n");
    EXPECT_EQ(second, dir.path() / "veldoria-01234567-round-5-titans-2.txt");
    EXPECT_EQ(test::Slurp(first), "#game=AAAA\n");
    EXPECT_EQ(test::Slurp(second), "#game=BBBB\n");
    EXPECT_EQ(SaveHandOverFile(dir.path(), name, "#game=CCCC\n").filename(),
              "veldoria-01234567-round-5-titans-3.txt");
    // A folder in the way is passed by too.
    fs::create_directory(dir.path() / "veldoria-00000000-round-1-titans.txt");
    EXPECT_EQ(
        SaveHandOverFile(dir.path(), "veldoria-00000000-round-1-titans.txt", "x\n").filename(),
        "veldoria-00000000-round-1-titans-2.txt");
    // Nowhere to write: nothing saved, and said.
    EXPECT_EQ(SaveHandOverFile(dir.path() / "missing", name, "#game=AAAA\n"), fs::path{});
}

}  // namespace
}  // namespace veldoria::desktop
