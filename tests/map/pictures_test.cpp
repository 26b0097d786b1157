// The committed pictures are exactly what the generator draws, and an
// independent PCX reader (netpbm's pcxtoppm) sees the same colours as ours.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/map/pictures.h"
#include "tests/support/fixture.h"
#include "tools/mapgen/pictures.h"

namespace veldoria::test {
namespace {

TEST(Pictures, CommittedFilesAreWhatTheGeneratorDraws) {
    // Regenerate with: mapgen assets   (then commit the three files)
    for (const auto& picture : mapart::AllPictures()) {
        const std::vector<std::uint8_t> committed = ReadBytes(AssetPath(picture.name));
        EXPECT_TRUE(committed == picture.file) << picture.name << " differs from the generator's";
    }
}

TEST(Pictures, AreFullScreenFourPlanePictures) {
    for (const char* name : {"VELDOR1.OVL", "VELDOR2.OVL", "VELDOR3.OVL"}) {
        const std::vector<std::uint8_t> file = ReadBytes(AssetPath(name));
        ASSERT_GT(file.size(), 128u) << name;
        EXPECT_EQ(file[0], 10) << name;
        EXPECT_EQ(file[65], 4) << name;                   // colour planes
        EXPECT_EQ(file[66] | file[67] << 8, 80) << name;  // bytes a line
        const int width = (file[8] | file[9] << 8) - (file[4] | file[5] << 8) + 1;
        const int height = (file[10] | file[11] << 8) - (file[6] | file[7] << 8) + 1;
        EXPECT_EQ(width, 640) << name;
        EXPECT_EQ(height, 350) << name;
    }
}

TEST(Pictures, TitleLeavesLightBlueUnderTheVersion) {
    // The start-up writes " Version 2.0 " white on light blue over
    // (472, 42) to (575, 55); the picture there is light blue all through.
    const std::vector<std::uint8_t> title = CommittedPixels("VELDOR1.OVL");
    ASSERT_FALSE(title.empty());
    for (int y = 40; y <= 57; ++y)
        for (int x = 468; x <= 579; ++x)
            ASSERT_EQ(title[std::size_t(y) * kScreenWidth + x], 9) << x << "," << y;
}

// Colour numbers of a binary PPM picture in the EGA palette; empty when the
// file is not one or holds another colour.
std::vector<std::uint8_t> PpmColours(const std::vector<std::uint8_t>& ppm) {
    const std::string head(ppm.begin(), ppm.begin() + std::min<std::size_t>(ppm.size(), 32));
    int w = 0, h = 0, max = 0, used = 0;
    if (std::sscanf(head.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3 || max != 255)
        return {};
    const std::size_t start = std::size_t(used) + 1;
    if (w != kScreenWidth || h != kScreenHeight || ppm.size() < start + std::size_t(w) * h * 3)
        return {};
    std::vector<std::uint8_t> colours(std::size_t(w) * h);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t rgb = std::uint32_t(ppm[start + 3 * i]) << 16 |
                                  std::uint32_t(ppm[start + 3 * i + 1]) << 8 |
                                  ppm[start + 3 * i + 2];
        int found = -1;
        for (int c = 0; c < 16; ++c)
            if (kEgaPalette[c] == rgb) found = c;
        if (found < 0) return {};
        colours[i] = std::uint8_t(found);
    }
    return colours;
}

TEST(Pictures, NetpbmReadsTheSameColoursAsTheGame) {
#ifdef _WIN32
    GTEST_SKIP() << "netpbm's pcxtoppm is a Debian program; the Windows build has none";
#endif
    if (std::system("command -v pcxtoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "netpbm is missing";
    TempDir dir;
    for (const char* name : {"VELDOR1.OVL", "VELDOR2.OVL", "VELDOR3.OVL"}) {
        const auto out = dir.path() / (std::string(name) + ".ppm");
        const std::string command =
            "pcxtoppm '" + AssetPath(name).string() + "' > '" + out.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << name;
        const std::vector<std::uint8_t> theirs = PpmColours(ReadBytes(out));
        const std::vector<std::uint8_t> ours = CommittedPixels(name);
        ASSERT_FALSE(theirs.empty()) << name << ": pcxtoppm gave other colours or sizes";
        EXPECT_TRUE(theirs == ours) << name;
    }
}

}  // namespace
}  // namespace veldoria::test
