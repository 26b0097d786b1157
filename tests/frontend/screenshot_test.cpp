// The names of the window's screenshots.
#include <gtest/gtest.h>

#include "frontend/screenshot.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

TEST(NextScreenshotPath, TakesTheFirstNumberNoFileHas) {
    test::TempDir dir;
    EXPECT_EQ(NextScreenshotPath(dir.path()), dir.path() / "veldoria-0001.png");
    test::Put(dir.path() / "veldoria-0001.png", "x");
    test::Put(dir.path() / "veldoria-0003.png", "x");
    // Numbers 1 and 3 are taken, so the gap at 2 is filled before going on past the highest.
    EXPECT_EQ(NextScreenshotPath(dir.path()).filename(), "veldoria-0002.png");
    test::Put(dir.path() / "veldoria-0002.png", "x");
    // With 1 to 3 all taken the next is 4.
    EXPECT_EQ(NextScreenshotPath(dir.path()).filename(), "veldoria-0004.png");
}

// What a killed F12 or chronicle save left in the game's directory goes at
// the next start; the pictures themselves, other names' temporaries and a
// running process's stay.
TEST(SavedPictures, TheirLeftoversAreRemovedAndNothingElse) {
    test::TempDir dir;
    const char* killed[] = {"veldoria-0001.png.tmp999999999-0", "veldoria-12345.png.tmp999999999-3",
                            "veldoria-chronicle-0002.png.tmp999999999-0",
                            "veldoria-chronicle-0002.csv.tmp999999999-1"};
    const char* others[] = {"veldoria-0001.png",
                            "veldoria-001.png.tmp999999999-0",
                            "veldoria-0001.csv.tmp999999999-0",
                            "veldoria-0001.png.tmp999999999-",
                            "veldoria-abcd.png.tmp999999999-0",
                            "photo-0001.png.tmp999999999-0",
                            "VELDORIA.SAV.tmp999999999-0"};
    for (const char* name : killed) test::Put(dir.path() / name, "half a picture");
    for (const char* name : others) test::Put(dir.path() / name, "the player's");
    EXPECT_EQ(RemoveSavedPictureLeftovers(dir.path()), 4);
    for (const char* name : killed)
        EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
    for (const char* name : others) EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
}

}  // namespace
}  // namespace veldoria
