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

}  // namespace
}  // namespace veldoria
