// The chronicle's view: its parts fit the window and a phone's screen, the
// map shows the owners of the turn chosen in the palette's colours, and the
// slider's knob stands where a click picks the same turn.
#include "frontend/chronicle_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "frontend/palettes.h"
#include "platform/files.h"
#include "platform/pcx.h"
#include "session/guide.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

// Writes the test pictures to a temporary folder, reads one back and decodes it onto a screen,
// whose pixels are returned as a copy because the screen is freed on return.
std::vector<std::uint8_t> IslandMap() {
    test::TempDir dir;
    test::WritePictures(dir.path());
    const files::ReadResult read = files::ReadWhole(dir.path() / "VELDOR2.OVL", kPcxFileLimit);
    auto screen = std::make_unique<Screen>();
    // Points into read.content, which must therefore live until the decoding is done.
    const auto* data = reinterpret_cast<const std::uint8_t*>(read.content.data());
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and does not
    // compile in a function that has to return one.
    EXPECT_EQ(DrawPcx({data, read.content.size()}, *screen, 0, 0), 0);
    return {screen->pixels.begin(), screen->pixels.end()};
}

// Turn 1: every city the Olympians'; turn 2: city 5 the Titans'; turn 3:
// every city the Titans'.
Chronicle ThreeTurns() {
    Chronicle chronicle;
    for (int t = 1; t <= 3; ++t) {
        ChronicleTurn turn;
        turn.turn = t;
        turn.faction = t;
        for (int c = 1; c <= kCities; ++c) {
            const int owner = t == 3 || (t == 2 && c == 5) ? 4 : 1;
            turn.owners[c] = static_cast<std::uint8_t>(owner);
            turn.figures[owner].cities += 1;
            turn.figures[owner].armies += 3;
        }
        chronicle.Add(turn);
    }
    return chronicle;
}

// The biggest battle the record keeps is listed and marked B at its turn,
// in words that say what it cost, where, and who took or held the city; a
// battle whose turn is no longer kept, and a record without one, list none.
TEST(ChronicleView, ListsAndMarksTheBiggestBattleAtItsTurn) {
    struct Case {
        const char* what;
        std::optional<ChronicleBattle> battle;
        bool dropFirstTurns;
        const char* listed;  // "" for no battle listed
    };
    const Case cases[] = {
        {"taken", ChronicleBattle{2, 1, 4, 1, 5, 25, 9, 14, 0, true}, false,
         "BIGGEST BATTLE AT CITY 5, 30 FELL: TITANS TOOK IT FROM OLYMPIANS"},
        {"held", ChronicleBattle{2, 1, 4, 1, 5, 25, 3, 14, 6, false}, false,
         "BIGGEST BATTLE AT CITY 5, 30 FELL: OLYMPIANS HELD IT AGAINST TITANS"},
        {"its turn dropped", ChronicleBattle{2, 1, 4, 1, 5, 25, 9, 14, 0, true}, true, ""},
        {"none", std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chronicle chronicle = ThreeTurns();
        chronicle.biggestBattle = c.battle;
        if (c.dropFirstTurns)
            chronicle.turns.erase(chronicle.turns.begin(), chronicle.turns.begin() + 2);
        std::vector<ChronicleMoment> battles;
        for (const ChronicleMoment& m : ChronicleMoments(chronicle))
            if (m.mark == 'B') battles.push_back(m);
        if (std::string(c.listed).empty()) {
            EXPECT_TRUE(battles.empty());
            continue;
        }
        ASSERT_EQ(battles.size(), 1u);
        EXPECT_EQ(battles[0].at, 1u);  // turn 2
        EXPECT_EQ(battles[0].text, c.listed);
    }
}

// The box must lie inside the image, since nothing is checked here. Its right and bottom edges are
// not counted.
int CountIn(const RgbaImage& image, const ViewBox& box, std::uint32_t rgb) {
    int count = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) count += image.At(x, y) == rgb;
    return count;
}

// Boxes that only share an edge do not overlap: one ending at x = 10 and one starting there are
// neighbours.
bool Overlap(const ViewBox& a, const ViewBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// At every size from a small window to full HD and a phone, no part covers
// another, the faction figures are whole, each chart shown is legible, and
// a large view fills its height with all four charts and the moments.
TEST(ChronicleView, ItsPartsFitEverySizeAndUseItsSpace) {
    struct Case {
        int w, h, scale;
    };
    for (const auto [w, h, scale] : {Case{320, 240, 1}, Case{640, 480, 1}, Case{960, 720, 1},
                                     Case{1920, 1080, 2}, Case{320, 568, 1}, Case{640, 1136, 2},
                                     Case{375, 667, 1}, Case{750, 1334, 2}, Case{640, 860, 2}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " at " << scale);
        const ChronicleLayout layout = LayOutChronicle(w, h, scale);
        std::vector<ViewBox> parts = {layout.title,  layout.map,     layout.legend,
                                      layout.slider, layout.hint,    layout.cities,
                                      layout.armies, layout.regions, layout.battles};
        if (layout.moments.h > 0) parts.push_back(layout.moments);
        if (layout.regionKey.h > 0) parts.push_back(layout.regionKey);
        // The regions' key has room under the map from a 640 x 480 window
        // on and on a tall phone; a phone's map is wide enough for the
        // cities' numbers, the page's short view (under its toolbar) too.
        if (w / scale >= 640 || h / scale >= 560) {
            EXPECT_GT(layout.regionKey.h, 0) << "the regions' key";
        }
        if (h > w) {
            EXPECT_GE(layout.map.w, 240 * scale);
        }
        ASSERT_GE(layout.chartsShown, 1);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const ViewBox& a = parts[i];
            if (a.w == 0 && a.h == 0) continue;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= w && a.y + a.h <= h) << "part " << i;
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(Overlap(a, parts[j])) << "parts " << i << " and " << j;
            }
        }
        // The figures' five lines (a head and four factions) of 8 x 14 letters.
        EXPECT_GE(layout.legend.h, 5 * 16 * scale);
        EXPECT_GE(layout.legend.w, 21 * 8 * scale);
        const ViewBox charts[] = {layout.cities, layout.armies, layout.regions, layout.battles};
        for (int i = 0; i < kChronicleCharts; ++i) {
            if (i < layout.chartsShown) {
                EXPECT_GE(charts[i].h, 90 * scale) << "chart " << i;
                EXPECT_GE(charts[i].w, 120 * scale) << "chart " << i;
            } else {
                EXPECT_EQ(charts[i].h, 0) << "chart " << i;
            }
        }
        if (w / scale >= 960 && h / scale >= 540) {
            // Nothing large stays empty: the charts and the moments reach
            // down to the slider.
            EXPECT_EQ(layout.chartsShown, kChronicleCharts);
            EXPECT_GE(layout.battles.y + layout.battles.h, layout.slider.y - 12 * scale);
            EXPECT_GE(layout.moments.y + layout.moments.h, layout.slider.y - 12 * scale);
            EXPECT_GE(layout.map.w, 450 * scale);
        }
    }
}

// The small map: each city's number and its armies at the turn shown, the
// map's own panels shown as sea and the regions' key under it.
TEST(ChronicleView, TheMapShowsEachCitysNumberAndArmiesWithoutTheScreensPanels) {
    const std::vector<std::uint8_t> map = IslandMap();
    const std::vector<CityPlace> places = CityPlaces();
    const ViewBox panels[] = {{470, 15, 160, 99}};
    ChronicleView view(map, CityMap(map, places), places, panels);
    const ChronicleView::RegionKey key[] = {{13, 2}, {14, 4}};
    view.SetRegionKey(key);
    Chronicle chronicle = ThreeTurns();
    for (ChronicleTurn& turn : chronicle.turns) {
        turn.armiesKnown = true;
        for (int c = 1; c <= kCities; ++c) turn.armies[c] = 3;
    }
    chronicle.turns[1].armies[5] = 27;
    chronicle.turns[1].figures[4].armies = 27;
    for (const auto& [w, h, scale] : {std::tuple{1920, 1080, 2}, std::tuple{640, 1136, 2}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const ChronicleLayout layout = LayOutChronicle(w, h, scale);
        RgbaImage first, second;
        view.Draw({&chronicle, 0, kEgaPalette, ""}, w, h, scale, first);
        view.Draw({&chronicle, 1, kEgaPalette, ""}, w, h, scale, second);
        const ViewBox& box = layout.map;
        const auto inMap = [&](int mx, int my) {
            return std::pair{box.x + mx * box.w / 640, box.y + my * box.h / 350};
        };
        // Between the turns only city 5 changed: its owner's colour over its
        // area, and its armies' label.
        const CityPlace& five = places[4];
        const auto [lx, ly] = inMap(five.labelX1, five.labelY1 + 10);
        int labelChanged = 0;
        for (int y = ly; y < ly + 8 * scale; ++y)
            for (int x = lx; x < lx + 16 * scale; ++x)
                labelChanged += first.At(x, y) != second.At(x, y);
        EXPECT_GT(labelChanged, 0);
        // The numbers are drawn: white on the owner's colour at city 20's
        // number, which no turn changes.
        const CityPlace& twenty = places[19];
        const auto [nx, ny] = inMap(twenty.labelX1, twenty.labelY1);
        int white = 0;
        for (int y = ny; y < ny + 8 * scale; ++y)
            for (int x = nx; x < nx + 16 * scale; ++x) white += first.At(x, y) == kEgaPalette[15];
        EXPECT_GT(white, 4);
        // The regions' key, in the regions' colours.
        EXPECT_GT(CountIn(first, layout.regionKey, kEgaPalette[13]), 0);
        EXPECT_GT(CountIn(first, layout.regionKey, kEgaPalette[14]), 0);
        // The faction panel is sea.
        const auto [px1, py1] = inMap(480, 30);
        const auto [px2, py2] = inMap(620, 100);
        for (int y = py1; y < py2; ++y)
            for (int x = px1; x < px2; ++x)
                ASSERT_EQ(first.At(x, y), kEgaPalette[9]) << x << "," << y;
    }
}

// Counts the pixels of each side's colour on the map for all three turns and compares the counts.
// One view draws every picture, so anything left from an earlier turn or palette would show up in
// them.
TEST(ChronicleView, TheMapShowsTheOwnersOfTheTurnChosen) {
    const std::vector<std::uint8_t> map = IslandMap();
    ChronicleView view(map, CityMap(map, CityPlaces()));
    const Chronicle chronicle = ThreeTurns();
    for (const Palette& palette : kPalettes) {
        SCOPED_TRACE(palette.name);
        // Places in the palette are not owner numbers: the Titans are owner 4 in the record but
        // have colour 2.
        const std::uint32_t olympians = palette.colours[1], titans = palette.colours[2];
        const ChronicleLayout layout = LayOutChronicle(640, 480, 1);
        std::array<int, 3> blue{}, green{};
        // The turn shown is an index from 0, so 1 means turn 2, where city 5 has changed hands.
        for (std::size_t shown = 0; shown < 3; ++shown) {
            RgbaImage image;
            view.Draw({&chronicle, shown, palette.colours, ""}, 640, 480, 1, image);
            // Four bytes for each pixel. CountIn relies on this size, so the test stops if it is
            // wrong.
            ASSERT_EQ(image.rgba.size(), 640u * 480u * 4u);
            blue[shown] = CountIn(image, layout.map, olympians);
            green[shown] = CountIn(image, layout.map, titans);
        }
        const int area = layout.map.w * layout.map.h;
        EXPECT_GT(blue[0], area / 3);
        EXPECT_EQ(green[0], 0);
        // One city of 43 changed hands.
        EXPECT_GT(green[1], 0);
        EXPECT_LT(green[1], area / 20);
        // The city's pixels only change colour: what blue loses green gains, to the pixel.
        EXPECT_EQ(blue[1] + green[1], blue[0]);
        EXPECT_EQ(green[2], blue[0]);
        EXPECT_EQ(blue[2], 0);
    }
}

TEST(ChronicleView, TheKnobStandsWhereAClickPicksTheSameTurn) {
    const Chronicle chronicle = [] {
        Chronicle c = ThreeTurns();
        for (int t = 4; t <= 40; ++t) {
            // A copy, so the new number does not alter the turn already recorded. The owners stay
            // those of turn 3.
            ChronicleTurn turn = c.turns.back();
            turn.turn = t;
            c.Add(turn);
        }
        return c;
    }();
    ChronicleView view;  // no map: the cities as boxes
    for (const int scale : {1, 2}) {
        const int w = 375 * scale, h = 667 * scale;
        const ChronicleLayout layout = LayOutChronicle(w, h, scale);
        // The first, one in between and the last of the 40 turns.
        for (const std::size_t shown : {std::size_t{0}, std::size_t{17}, std::size_t{39}}) {
            RgbaImage image;
            view.Draw({&chronicle, shown, kEgaPalette, ""}, w, h, scale, image);
            // The knob: the longest white run across the slider's middle
            // row (the turn numbers at its ends are thin strokes).
            const int y = layout.slider.y + layout.slider.h / 2;
            int first = -1, last = -1;
            // Runs one step past the right edge, where white is false without reading the image,
            // so that a white run reaching the edge is closed too.
            for (int x = 0, start = -1; x <= w; ++x) {
                const bool white = x < w && image.At(x, y) == kEgaPalette[15];
                if (white && start < 0) start = x;
                if (!white && start >= 0) {
                    // With first and last both -1 the difference is 0, so the first run found is
                    // taken whatever its length.
                    if (x - start > last - first) {
                        first = start;
                        last = x - 1;
                    }
                    start = -1;
                }
            }
            // Without a white run the middle would be -1, left of the slider, which picks turn 0
            // and would wrongly pass when turn 0 is shown.
            ASSERT_GE(first, 0);
            EXPECT_EQ(TurnAtSlider(layout, chronicle.turns.size(), (first + last) / 2), shown);
        }
        // Positions outside the window give the nearest end, and a record without turns gives 0.
        EXPECT_EQ(TurnAtSlider(layout, chronicle.turns.size(), -5), 0u);
        EXPECT_EQ(TurnAtSlider(layout, chronicle.turns.size(), w + 5), 39u);
        EXPECT_EQ(TurnAtSlider(layout, 0, w / 2), 0u);
    }
}

// The turns asked for, 5 of none and 9 of one, lie beyond the record, and some pictures have no
// room for the parts. Drawing must still return with an image of the size asked for.
TEST(ChronicleView, DrawsAnEmptyRecordAndTinyPictures) {
    const Chronicle empty;
    const std::vector<std::uint8_t> map = IslandMap();
    ChronicleView view(map, CityMap(map, CityPlaces()));
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1, 1}, std::pair{0, 0}}) {
        RgbaImage image;
        view.Draw({&empty, 5, kEgaPalette, "ESC: BACK"}, w, h, 1, image);
        // The cast comes first so that the whole product is worked out as size_t; for 0 by 0 it is
        // an empty image.
        EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(w) * h * 4);
    }
    const Chronicle one = [] {
        Chronicle c = ThreeTurns();
        c.turns.resize(1);
        return c;
    }();
    RgbaImage image;
    // At scale 3 a picture of 200 by 150 is only about 66 by 50 units, and the hint of 500 letters
    // is far wider than that.
    view.Draw({&one, 9, kEgaPalette, std::string(500, 'X')}, 200, 150, 3, image);
    EXPECT_EQ(image.width, 200);
}

}  // namespace
}  // namespace veldoria
