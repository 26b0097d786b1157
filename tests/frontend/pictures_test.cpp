/*
 * Checks how picture files are copied from an install directory to the player's, and how a
 * directory holding them is chosen from a list of candidates. The tests write short texts under
 * the pictures' names, as only presence and content matter here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "frontend/pictures.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// call.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(InstallPictures, CopiesWhatIsMissingAndNeverOverwrites) {
    test::TempDir install, player;
    WriteText(install.path() / "VELDOR1.OVL", "title");
    WriteText(install.path() / "VELDOR2.OVL", "map");
    WriteText(install.path() / "VELDOR3.OVL", "farewell");
    WriteText(player.path() / "VELDOR2.OVL", "the player's own map");

    const auto copied = InstallPictures(install.path(), player.path());
    // The result lists just the files copied, in name order; the map the player already had is
    // left out.
    EXPECT_EQ(copied, (std::vector<std::string>{"VELDOR1.OVL", "VELDOR3.OVL"}));
    EXPECT_EQ(ReadText(player.path() / "VELDOR1.OVL"), "title");
    EXPECT_EQ(ReadText(player.path() / "VELDOR2.OVL"), "the player's own map");
    EXPECT_EQ(ReadText(player.path() / "VELDOR3.OVL"), "farewell");
    // Nothing else is left in the player's directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(player.path()), fs::directory_iterator()), 3);
    // A second start copies nothing.
    EXPECT_TRUE(InstallPictures(install.path(), player.path()).empty());
}

TEST(FindPictures, FirstCandidateHoldingPictures) {
    test::TempDir empty, install;
    WriteText(install.path() / "VELDOR2.OVL", "map");
    // A path that does not exist and an empty directory are both passed over; one picture is
    // enough for the third to count.
    EXPECT_EQ(FindPictures({empty.path() / "missing", empty.path(), install.path()}),
              install.path());
    EXPECT_FALSE(FindPictures({empty.path()}));
}

}  // namespace
}  // namespace veldoria
