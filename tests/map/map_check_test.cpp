// The island map check: the committed map passes, and maps broken in the
// ways that would corrupt the owners on the screen are rejected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "game/island.h"
#include "tests/map/pictures.h"
#include "tests/support/command.h"
#include "tests/support/fixture.h"
#include "tools/mapcheck/map_check.h"

namespace veldoria::test {
namespace {

using mapcheck::CheckIslandMap;
using mapcheck::MapReport;
using Pixels = std::vector<std::uint8_t>;

// Pixels are stored row by row, so (x, y) is at y * kScreenWidth + x. Nothing checks the range:
// callers must stay on the screen.
std::size_t At(int x, int y) {
    return std::size_t(y) * kScreenWidth + x;
}

std::string Failures(const MapReport& report) {
    std::string text;
    for (const auto& f : report.failures) text += mapcheck::Describe(f) + "\n";
    return text;
}

// One broken pixel may bring several failures, so this asks only that at least one of them carries
// the city's number.
bool Names(const MapReport& report, int city) {
    return std::any_of(report.failures.begin(), report.failures.end(),
                       [&](const mapcheck::Failure& f) { return f.city == city; });
}

// A white pixel between area a and a pixel that passes the check's test,
// one step either way along x or y.
std::size_t WhiteBetween(const Pixels& px, const std::vector<std::uint8_t>& area, int a,
                         const std::function<bool(std::size_t)>& other) {
    // Staying one pixel inside the border keeps all four neighbours of (x, y) on the screen.
    for (int y = 1; y < kScreenHeight - 1; ++y)
        for (int x = 1; x < kScreenWidth - 1; ++x) {
            // Area a must lie to the left of the white pixel or above it, with the other side
            // opposite, so swapping the two sides looks for different pixels.
            if (px[At(x, y)] != 15) continue;
            if ((area[At(x - 1, y)] == a && other(At(x + 1, y))) ||
                (area[At(x, y - 1)] == a && other(At(x, y + 1))))
                return At(x, y);
        }
    // 0 means not found. It can't be confused with a hit, because the scan starts at (1, 1) and
    // never returns pixel (0, 0).
    return 0;
}

class CommittedMap : public ::testing::Test {
  protected:
    // CommittedPixels gives an empty vector when the picture cannot be drawn. The fatal size check
    // then ends SetUp before MapAreas sees it, and the test body is not run.
    void SetUp() override {
        map = CommittedPixels("VELDOR2.OVL");
        ASSERT_EQ(map.size(), std::size_t(kScreenWidth) * kScreenHeight);
        areas = mapcheck::MapAreas(map);
    }
    // Tests change a copy of this map, while areas always describes the unbroken one.
    Pixels map;
    mapcheck::AreaMap areas;
};

TEST_F(CommittedMap, MeetsEveryRequirement) {
    const MapReport report = CheckIslandMap(map);
    EXPECT_TRUE(report.failures.empty()) << Failures(report);
    // Only the crossing of the inland sea needs a lane; every other pair of
    // neighbours shares an outline.
    EXPECT_EQ(report.laneLinks, (std::vector<std::array<int, 2>>{{34, 40}}));
}

struct Breakage {
    const char* name;
    int city;  // the city the failure must name, 0 for any failure
    // Gets a copy of the map to damage and the areas of the intact map. An ASSERT in here leaves
    // only the lambda, with the pixels unchanged, and the comparison with the intact map in the
    // loop then stops the test.
    std::function<void(Pixels&, const mapcheck::AreaMap&)> apply;
};

TEST_F(CommittedMap, BrokenMapsAreRejected) {
    const Breakage cases[] = {
        {"white owner point", 12,
         [](Pixels& px, const mapcheck::AreaMap&) { px[At(CityX[12] - 1, CityY[12] - 1)] = 15; }},
        {"white army label corner", 30,
         [](Pixels& px, const mapcheck::AreaMap&) { px[At(CityX[30], CityY[30] + 10)] = 15; }},
        {"outline crossing a label box", 20,
         [](Pixels& px, const mapcheck::AreaMap&) {
             // The line runs down the middle of the label, 16 pixels in, and from 6 rows above
             // CityY to 24 below it, so it sticks out of the label at both ends.
             for (int y = CityY[20] - 6; y <= CityY[20] + 24; ++y) px[At(CityX[20] + 16, y)] = 15;
         }},
        {"gap in the outline between two neighbours", 2,
         [](Pixels& px, const mapcheck::AreaMap& m) {
             // The fills stop only at white, so one pixel of another colour is enough to join
             // areas 1 and 2.
             const std::size_t p =
                 WhiteBetween(px, m.area, 1, [&](std::size_t q) { return m.area[q] == 2; });
             ASSERT_NE(p, 0u);
             px[p] = 13;
         }},
        {"gap in a coast", 11,
         [](Pixels& px, const mapcheck::AreaMap& m) {
             // The far side must belong to no city and must not be white itself. Otherwise the
             // hole could be made in a thicker outline and leave the coast closed.
             const std::size_t p = WhiteBetween(
                 px, m.area, 11, [&](std::size_t q) { return m.area[q] == 0 && px[q] != 15; });
             ASSERT_NE(p, 0u);
             px[p] = 12;
         }},
        {"turn marker left open", 0,
         [](Pixels& px, const mapcheck::AreaMap&) {
             // Colour 11 is the border that the turn marker's fill stops at. Only pixels of that
             // colour in row 6 are changed.
             for (int x = 300; x <= 458; ++x)
                 if (px[At(x, 6)] == 11) px[At(x, 6)] = 0;
         }},
        {"faction colour in the sea", 0,
         [](Pixels& px, const mapcheck::AreaMap& m) {
             // A single pixel of an owner's colour outside the cities must be enough to fail the
             // check.
             for (int x = 10; x < 600; ++x)
                 if (m.area[At(x, 346)] == 0 && px[At(x, 346)] == 9) {
                     px[At(x, 346)] = 4;
                     return;
                 }
         }},
        {"sea lane rubbed out", 34,
         [](Pixels& px, const mapcheck::AreaMap& m) {
             // i / kScreenWidth is the row, so only lane pixels below row 120 and outside every
             // city are painted over. City 34 is the first of the pair 34-40, the one link that
             // needs a lane.
             for (std::size_t i = 0; i < px.size(); ++i)
                 if (px[i] == mapcheck::kLaneColour && m.area[i] == 0 && i / kScreenWidth > 120)
                     px[i] = 9;
         }},
        {"faction panel not white", 0,
         [](Pixels& px, const mapcheck::AreaMap&) { px[At(600, 76)] = 7; }},
    };
    for (const Breakage& c : cases) {
        Pixels broken = map;
        c.apply(broken, areas);
        // Without this, a breakage that found nothing to change would test the intact map.
        ASSERT_NE(broken, map) << c.name;
        const MapReport report = CheckIslandMap(broken);
        EXPECT_FALSE(report.failures.empty()) << c.name;
        if (c.city != 0) {
            EXPECT_TRUE(Names(report, c.city)) << c.name << "\n" << Failures(report);
        }
    }
}

TEST_F(CommittedMap, NonNeighboursSharingAnOutlineAreRejected) {
    // Two cities that are no neighbours, with no third city's labels between
    // them, redrawn as one white-outlined box split by a single white line.
    auto box = [](int c) {
        // The label takes 32 x 18 pixels from (CityX, CityY). Five more on each side give a box of
        // 42 x 28, which leaves the owner point at (CityX - 1, CityY - 1) clear of the outline
        // drawn later.
        return std::array<int, 4>{CityX[c] - 5, CityY[c] - 5, CityX[c] + 36, CityY[c] + 22};
    };
    // b starts above a, so each pair comes up once and a is the lower number, the city the failure
    // is expected to name.
    for (int a = 1; a <= kCities; ++a)
        for (int b = a + 1; b <= kCities; ++b) {
            if (AreNeighbours(a, b)) continue;
            const auto ba = box(a), bb = box(b);
            const int x1 = std::min(ba[0], bb[0]), y1 = std::min(ba[1], bb[1]);
            const int x2 = std::max(ba[2], bb[2]), y2 = std::max(ba[3], bb[3]);
            if (x2 - x1 > 140 || y2 - y1 > 90) continue;
            bool clear = true;
            for (int c = 1; c <= kCities; ++c) {
                const auto bc = box(c);
                // Boxes that merely touch count as overlapping. A third city inside the joint box
                // would be painted over and add failures of its own.
                if (c != a && c != b && bc[0] <= x2 && bc[2] >= x1 && bc[1] <= y2 && bc[3] >= y1)
                    clear = false;
            }
            if (!clear) continue;
            Pixels broken = map;
            for (int y = y1; y <= y2; ++y)
                for (int x = x1; x <= x2; ++x)
                    broken[At(x, y)] = (x == x1 || x == x2 || y == y1 || y == y2) ? 15 : 7;
            // With a gap between the boxes along x, the dividing line is vertical and halfway
            // across it: boxes 10..51 and 61..102 give (51 + 61) / 2 = 56. Min and max make the
            // order of a and b irrelevant. Otherwise the line is horizontal, worked out the same
            // way from the rows.
            if (ba[2] < bb[0] || bb[2] < ba[0]) {
                const int mid = (std::min(ba[2], bb[2]) + std::max(ba[0], bb[0])) / 2;
                for (int y = y1; y <= y2; ++y) broken[At(mid, y)] = 15;
            } else {
                const int mid = (std::min(ba[3], bb[3]) + std::max(ba[1], bb[1])) / 2;
                for (int x = x1; x <= x2; ++x) broken[At(x, mid)] = 15;
            }
            const MapReport report = CheckIslandMap(broken);
            // The redrawing may upset other requirements too, so only a failure about neighbours
            // counts.
            const bool named = std::any_of(
                report.failures.begin(), report.failures.end(), [&](const mapcheck::Failure& f) {
                    return f.city == a && f.what.find("no neighbour") != std::string::npos;
                });
            EXPECT_TRUE(named) << a << "-" << b << "\n" << Failures(report);
            return;
        }
    // Reached only when no pair qualifies, so the test cannot pass without having joined two
    // cities.
    FAIL() << "no pair of cities to join";
}

TEST_F(CommittedMap, ToolNamesTheCityAndPixelAndFails) {
    const std::filesystem::path tool = BuiltProgram("tools/mapcheck/mapcheck");
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "mapcheck is not built";
    TempDir dir;
    Pixels broken = map;
    broken[At(CityX[12] - 1, CityY[12] - 1)] = 15;
    // pixels is a reference, so map and broken must outlive the loop.
    struct Case {
        const Pixels& pixels;
        int status;
        std::string line;
    };
    // (154, 298) is the pixel whitened above, one left of and one above city 12's label, so moving
    // that city means changing this text.
    for (const Case& c : {Case{map, 0, "every requirement holds"},
                          Case{broken, 1, "city 12: owner point is white at (154, 298)"}}) {
        const auto file = dir.path() / "VELDOR2.OVL";
        const auto out = dir.path() / "out.txt";
        const std::vector<std::uint8_t> pcx = EncodePcx(c.pixels);
        // The stream is a temporary, closed at the end of this statement, so the whole file is
        // written before the tool opens it. The second case overwrites the first one's files.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(pcx.data()), std::streamsize(pcx.size()));
        EXPECT_EQ(RunProgram(tool, {file.string()}, out), c.status);
        const std::vector<std::uint8_t> text = ReadBytes(out);
        EXPECT_NE(std::string(text.begin(), text.end()).find(c.line), std::string::npos) << c.line;
    }
}

TEST(MapCheck, RejectsAPictureOfTheWrongSize) {
    // 100 pixels are far too few for a screen: the check must report that instead of reading past
    // the end.
    const Pixels small(100, 9);
    EXPECT_FALSE(CheckIslandMap(small).failures.empty());
}

}  // namespace
}  // namespace veldoria::test
