/*
 * Checks a 640 by 350 display pixel by pixel: text, boxes, flood fills, saved blocks, key hints,
 * the 80-column text cells and the frame composed from them. A test builds its own Display, often
 * through GraphicsDisplay or WalledPicture, draws on it, then reads the result back through PIXEL
 * or the raw arrays. The wanted values are worked out apart from the drawing code, by Expected,
 * InDiamond, ReferenceFill or plain arithmetic. Where a drawing is compared with the earlier
 * picture, the pixels have to be copied first, because drawing changes them in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace veldoria {
namespace {

// A display on the graphics screen, filled with one colour so that what a
// drawing leaves unchanged can be told from what it paints.
std::unique_ptr<Display> GraphicsDisplay(int fill) {
    auto d = std::make_unique<Display>();
    d->GRAPHICSMODE();
    // The corners are inclusive, hence the minus ones. This runs after the switch to graphics so
    // that the fill is the last thing to touch the pixels.
    d->FILLBOX(0, 0, kScreenWidth - 1, kScreenHeight - 1, fill);
    return d;
}

// Gives direct access to a pixel, past the drawing calls, so a test can set up or alter a picture
// without relying on what it tests. The array is row by row: (3, 2) is element 2 * 640 + 3 = 1283.
// Nothing is checked here, so x and y must be on the screen.
std::uint8_t& At(Display& d, int x, int y) {
    return d.screen().pixels[static_cast<std::size_t>(y) * kScreenWidth + x];
}

// The colour a text pixel should have: -1 in ink or paper means "what was
// there before".
int Expected(const Font& font, char ch, int col, int row, int ink, int paper, int under) {
    // The leftmost pixel is the top bit: column 0 tests 0x80 and column 7 tests 0x01. The cast
    // keeps codes above 127, such as 219, from becoming negative where char is signed.
    const bool set = font.Glyph(static_cast<std::uint8_t>(ch))[row] & (0x80 >> col);
    const int c = set ? ink : paper;
    return c < 0 ? under : c;
}

// Checks every pixel of one text cell with its top-left corner at (x, y),
// skipping the pixels off the screen.
void ExpectCell(const Display& d, const Font& font, char ch, int x, int y, int ink, int paper,
                int under) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // check.
    for (int r = 0; r < font.height; ++r)
        for (int c = 0; c < 8; ++c) {
            // PIXEL gives -1 off the screen, so a clipped cell is checked only where it shows.
            if (d.PIXEL(x + c, y + r) < 0) continue;
            ASSERT_EQ(d.PIXEL(x + c, y + r), Expected(font, ch, c, r, ink, paper, under))
                << "'" << ch << "' pixel " << c << "," << r << " of cell at " << x << "," << y;
        }
}

// Counts the pixels of each colour in a rectangle.
int CountColour(const Display& d, int x1, int y1, int x2, int y2, int colour) {
    // Both corners belong to the rectangle. Each match adds 1 because the comparison converts to 0
    // or 1.
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += d.PIXEL(x, y) == colour;
    return n;
}

// TEXTCELL takes row then column, both counted from 1. Row 3 therefore starts two font heights
// down, at 16, 28 or 32, and column 39 starts at (39 - 1) * 8 = 304 with every font, since only
// the height differs.
TEST(Text, RowsFollowTheFontInForce) {
    struct Case {
        // A pointer to the member function that selects the font, so that one loop body serves all
        // three.
        void (Display::*font)();
        const Font& table;
        int y;
    };
    for (const auto& [select, table, y] :
         {Case{&Display::FONT8, Font8(), 16}, Case{&Display::FONT14, Font14(), 28},
          Case{&Display::FONT16, Font16(), 32}}) {
        auto d = GraphicsDisplay(5);
        (d.get()->*select)();
        EXPECT_EQ(d->FontHeight(), table.height);
        d->TEXTCELL("12", 3, 39, 14, 0);
        ExpectCell(*d, table, '1', 304, y, 14, 0, 5);
        ExpectCell(*d, table, '2', 312, y, 14, 0, 5);
        // Nothing above, below or beside the two cells.
        EXPECT_EQ(CountColour(*d, 0, 0, 639, y - 1, 5), 640 * y);
        EXPECT_EQ(CountColour(*d, 0, y + table.height, 639, 349, 5),
                  640 * (350 - y - table.height));
        // Columns 38 and 41, the neighbours of the two cells, must still be wholly in the fill
        // colour: 8 pixels times the font height.
        EXPECT_EQ(CountColour(*d, 296, y, 303, y + table.height - 1, 5), 8 * table.height);
        EXPECT_EQ(CountColour(*d, 320, y, 327, y + table.height - 1, 5), 8 * table.height);
    }
}

TEST(Text, GraphicsModeStartsWithTheFourteenPixelFont) {
    Display d;
    // Chosen before the mode switch to show that GRAPHICSMODE replaces an earlier font choice.
    d.FONT8();
    d.GRAPHICSMODE();
    EXPECT_EQ(d.FontHeight(), 14);
    d.TEXTCELL("A", 2, 1, 15, 1);
    // Row 2 begins at y = 14, which also shows that the new height is used for placing the text
    // and not just reported.
    ExpectCell(d, Font14(), 'A', 0, 14, 15, 1, 0);
}

// The table follows one pattern on the low byte of each colour. If both bytes have bit 7 set,
// nothing is painted: 131 with 132, or -2 with -1. Otherwise 255 leaves its part alone, and any
// other value paints its low four bits: 30 gives 14, 33 gives 1, 131 gives 3 and -2, whose byte is
// 254, gives 14. 511 has the low byte 255, so it counts as transparent too.
TEST(Text, ColourRule) {
    // Ink and paper as they come out; -1 means the picture is left as it was.
    struct Case {
        int fg, bg, ink, paper;
    };
    const Case cases[] = {
        {14, 0, 14, 0},     {-1, 0, -1, 0},   {14, -1, 14, -1}, {255, 2, -1, 2},
        {30, 33, 14, 1},    {131, 4, 3, 4},   {2, 140, 2, 12},  {-2, 7, 14, 7},
        {131, 132, -1, -1}, {-1, -1, -1, -1}, {-2, -1, -1, -1}, {255, 128, -1, -1},
        {511, 7, -1, 7},
    };
    for (const Case& k : cases) {
        auto d = GraphicsDisplay(5);
        d->FONT8();
        d->TEXTPIXEL("8", 100, 50, k.fg, k.bg);
        // ExpectCell reports only the character and the place, so the trace adds the colour pair
        // that failed.
        SCOPED_TRACE("fg " + std::to_string(k.fg) + " bg " + std::to_string(k.bg));
        ExpectCell(*d, Font8(), '8', 100, 50, k.ink, k.paper, 5);
    }
}

// The stripes use colours 1 to 7 only, so ink 15 cannot be mistaken for map. The text covers x 203
// to 218 and y 45 to 52, and the checked area reaches beyond it on every side.
TEST(Text, TransparentPaperKeepsTheMapBetweenStrokes) {
    auto d = GraphicsDisplay(0);
    // A striped "map" under the digits.
    for (int y = 40; y < 60; ++y)
        for (int x = 200; x < 230; ++x) At(*d, x, y) = static_cast<std::uint8_t>((x + y) % 7 + 1);
    // A copy, not a reference: it has to keep the stripes while the text is drawn over them.
    const auto before = d->screen().pixels;
    d->FONT8();
    d->TEXTPIXEL("47", 203, 45, 15, -1);
    for (int y = 40; y < 60; ++y)
        for (int x = 200; x < 230; ++x) {
            // The column within the 16-pixel text. At x = 212 it is 9, which is the second glyph,
            // bit 0x80 >> 1. Left of the text it is negative, and inText must then stop the
            // expression below before the glyph is looked up and the shift is made.
            const int cell = x - 203;
            const bool inText = cell >= 0 && cell < 16 && y >= 45 && y < 53;
            const bool ink =
                inText && (Font8().Glyph(cell < 8 ? '4' : '7')[y - 45] & (0x80 >> (cell % 8)));
            const int want = ink ? 15 : before[static_cast<std::size_t>(y) * kScreenWidth + x];
            ASSERT_EQ(d->PIXEL(x, y), want) << x << "," << y;
        }
}

// Each place cuts the text differently. At x = -4 the 'A' loses its left four columns, at x = 636
// it keeps four and the 'B' is gone, and at (637, 347) only a 3 by 3 corner of the 'A' is left.
TEST(Text, ClippedAtEveryEdge) {
    struct Case {
        int x, y;
    };
    for (auto [x, y] : {Case{-4, 10}, {636, 10}, {100, -5}, {100, 345}, {-7, -7}, {637, 347}}) {
        auto d = GraphicsDisplay(5);
        d->FONT8();
        d->TEXTPIXEL("AB", x, y, 14, 1);
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        ExpectCell(*d, Font8(), 'A', x, y, 14, 1, 5);
        ExpectCell(*d, Font8(), 'B', x + 8, y, 14, 1, 5);
        // The three counts add up to all 224000 pixels, so no other colour has appeared anywhere.
        EXPECT_EQ(CountColour(*d, 0, 0, 639, 349, 5) + CountColour(*d, 0, 0, 639, 349, 14) +
                      CountColour(*d, 0, 0, 639, 349, 1),
                  640 * 350);
    }
}

// The extreme values matter because turning a row into pixels as (row - 1) * 8 leaves the range of
// int for INT_MAX and INT_MIN. The others lie just past an edge: column 81 starts at x = 640, and
// at x = -16 the second cell ends at -1.
TEST(Text, FarOffScreenDrawsNothing) {
    struct Case {
        int a, b;  // row and column for TEXTCELL, x and y for TEXTPIXEL
        bool pixel;
    };
    // Row 0 and row 45 of the 8-pixel font lie wholly above and below the
    // screen; column -1 puts both cells left of it.
    const Case cases[] = {
        {INT_MAX, 1, false}, {INT_MIN, 1, false}, {1, INT_MAX, false}, {1, INT_MIN, false},
        {0, 1, false},       {45, 1, false},      {1, 81, false},      {1, -1, false},
        {INT_MAX, 0, true},  {INT_MIN, 0, true},  {0, INT_MAX, true},  {0, INT_MIN, true},
        {-16, 0, true},      {0, -8, true},       {640, 0, true},      {0, 350, true}};
    for (auto [a, b, pixel] : cases) {
        auto d = GraphicsDisplay(5);
        d->FONT8();
        if (pixel) {
            d->TEXTPIXEL("12", a, b, 14, 0);
        } else {
            d->TEXTCELL("12", a, b, 14, 0);
        }
        EXPECT_EQ(CountColour(*d, 0, 0, 639, 349, 5), 640 * 350) << a << "," << b;
    }
}

// Column 75 starts at x = 592, which leaves 48 pixels, or six cells, for 200 characters. Character
// 219 is a solid block, so all 48 * 8 pixels of those cells are ink and any gap would lower the
// count.
TEST(Text, LongLineStopsAtTheRightEdge) {
    auto d = GraphicsDisplay(5);
    d->FONT8();
    d->TEXTCELL(std::string(200, char(219)), 1, 75, 9, 0);
    EXPECT_EQ(CountColour(*d, 592, 0, 639, 7, 9), 48 * 8);
    EXPECT_EQ(CountColour(*d, 0, 0, 591, 7, 5), 592 * 8);
}

// A picture of white walls on colour 2: a closed box with assorted colours
// inside (the fill colour among them), and a diamond whose wall is made of
// diagonal steps only, touching at corners.
constexpr int kDiamondX = 330, kDiamondY = 220, kDiamondR = 20;

// Strictly less than, so the wall itself, at distance exactly 20, is not inside. The inside has 2
// * 20 * 20 - 2 * 20 + 1 = 761 pixels, the number the fill tests below rely on.
bool InDiamond(int x, int y) {
    return std::abs(x - kDiamondX) + std::abs(y - kDiamondY) < kDiamondR;
}

std::unique_ptr<Display> WalledPicture() {
    auto d = GraphicsDisplay(2);
    d->BOX(100, 100, 160, 140, 15);
    // x % 15 runs from 0 to 14 and never gives 15, so this row crosses the box from wall to wall
    // without being a wall for a fill whose border is 15.
    for (int x = 101; x < 160; ++x) At(*d, x, 120) = static_cast<std::uint8_t>(x % 15);
    d->FILLBOX(120, 105, 130, 110, 9);
    for (int y = kDiamondY - kDiamondR; y <= kDiamondY + kDiamondR; ++y)
        for (int x = kDiamondX - kDiamondR; x <= kDiamondX + kDiamondR; ++x)
            if (std::abs(x - kDiamondX) + std::abs(y - kDiamondY) == kDiamondR) At(*d, x, y) = 15;
    return d;
}

// The start lies below the row of colours, so the fill must cross that row to reach the upper
// half. On the way it meets pixels that already hold 9, in the row and in the block, and must not
// take them for a border.
TEST(FloodFill, EnclosedAreaWholeAndNothingElse) {
    auto d = WalledPicture();
    const auto before = d->screen().pixels;
    d->FLOODFILL(130, 130, 9, 15);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool inside = x > 100 && x < 160 && y > 100 && y < 140;
            const int want = inside ? 9 : before[static_cast<std::size_t>(y) * kScreenWidth + x];
            ASSERT_EQ(d->PIXEL(x, y), want) << x << "," << y;
        }
}

// The first two starts are wall pixels, on the left side of the box and at the left tip of the
// diamond; the others are off the screen.
TEST(FloodFill, StartingOnTheBorderOrOffScreenChangesNothing) {
    struct Case {
        int x, y;
    };
    for (auto [x, y] : {Case{100, 120},
                        {kDiamondX - kDiamondR, kDiamondY},
                        {-1, 0},
                        {640, 5},
                        {0, 350},
                        {INT_MIN, 0}}) {
        auto d = WalledPicture();
        const auto before = d->screen().pixels;
        d->FLOODFILL(x, y, 4, 15);
        EXPECT_TRUE(d->screen().pixels == before) << x << "," << y;
    }
}

// The fill as the rules define it, one pixel at a time, to compare with.
std::vector<std::uint8_t> ReferenceFill(const Display& d, int x, int y, int c, int border) {
    std::vector<std::uint8_t> px(d.screen().pixels.begin(), d.screen().pixels.end());
    // Visited pixels are remembered here rather than told by their colour, since a pixel may hold
    // the fill colour before the fill gets to it.
    std::vector<bool> seen(px.size());
    std::deque<std::pair<int, int>> queue{{x, y}};
    while (!queue.empty()) {
        // Copied out, because pop_front destroys the front element.
        auto [qx, qy] = queue.front();
        queue.pop_front();
        // Neighbours are queued unchecked, so this test must come before the index is worked out:
        // a point off the screen has no element in px or seen.
        if (d.PIXEL(qx, qy) < 0 || d.PIXEL(qx, qy) == border) continue;
        const std::size_t i = static_cast<std::size_t>(qy) * kScreenWidth + qx;
        // A pixel can be queued by several neighbours before its turn comes; only the first visit
        // counts, which is also what ends the loop.
        if (seen[i]) continue;
        seen[i] = true;
        px[i] = static_cast<std::uint8_t>(c);
        queue.insert(queue.end(), {{qx + 1, qy}, {qx - 1, qy}, {qx, qy + 1}, {qx, qy - 1}});
    }
    return px;
}

TEST(FloodFill, MatchesPixelByPixelFillOnAMaze) {
    // Pseudo-random white walls, dense enough to make many pockets and
    // winding passages that turn back on themselves.
    auto d = GraphicsDisplay(0);
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same maze on every
    // run.
    std::uint32_t seed = 12345;
    for (auto& p : d->screen().pixels) {
        seed = seed * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods. Of the values 0 to 99, those below 38 become wall; the rest give 0 to 14, for
        // example 38 gives 8.
        const std::uint32_t r = (seed >> 16) % 100;
        p = static_cast<std::uint8_t>(r < 38 ? 15 : r % 15);
    }
    struct Case {
        int x, y, c;
    };
    // The fills follow one another on the same picture, so later ones also meet the colours left
    // by earlier ones.
    for (auto [x, y, c] : {Case{320, 175, 4}, {0, 0, 0}, {639, 349, 7}, {10, 300, 14}}) {
        // A start on a wall would fill nothing and prove little, so the wall is opened there
        // first.
        if (d->PIXEL(x, y) == 15) At(*d, x, y) = 1;
        const auto want = ReferenceFill(*d, x, y, c, 15);
        d->FLOODFILL(x, y, c, 15);
        ASSERT_TRUE(std::equal(want.begin(), want.end(), d->screen().pixels.begin()))
            << "fill from " << x << "," << y;
    }
}

TEST(FloodFill, WholeScreenAndOutsideOfWalls) {
    auto d = GraphicsDisplay(3);
    d->FLOODFILL(320, 175, 12, 15);  // no wall anywhere
    EXPECT_EQ(CountColour(*d, 0, 0, 639, 349, 12), 640 * 350);

    d = WalledPicture();
    d->FLOODFILL(0, 0, 4, 15);
    // Everything outside the walls; the box's inside untouched: 59 x 39
    // pixels less the row of colours (four of which are 2) and the 9 block.
    EXPECT_EQ(d->PIXEL(125, 107), 9);
    // 59 * 39 is 2301. Taking off the whole row of 59, giving back its four pixels of colour 2 and
    // taking off the 11 by 6 block leaves 2180.
    EXPECT_EQ(CountColour(*d, 101, 101, 159, 139, 2), 59 * 39 - 59 + 4 - 66);
    // Adding the 761 pixels inside the diamond gives 2941, the whole screen's share of colour 2,
    // so none is left outside the walls.
    EXPECT_EQ(CountColour(*d, 0, 0, 639, 349, 2), 59 * 39 - 59 + 4 - 66 + 761);
}

TEST(FloodFill, DiagonalWallHolds) {
    // Steps go up, down, left and right only, so a wall that touches at
    // corners keeps the fill in.
    auto d = WalledPicture();
    // This fill changes no pixel, yet it has to end, although the colour alone never shows which
    // pixels were done.
    d->FLOODFILL(kDiamondX, kDiamondY, 2, 15);  // fill colour already there
    // Starts off centre, at distance 3 + 5 = 8 and so still inside.
    d->FLOODFILL(kDiamondX + 3, kDiamondY - 5, 11, 15);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 300; x < 360; ++x)
            if (d->PIXEL(x, y) != 15) {
                ASSERT_EQ(d->PIXEL(x, y), InDiamond(x, y) ? 11 : 2) << x << "," << y;
            }
    // The loop above passes over pixels of colour 15; the exact count shows that the fill did not
    // stop short of the wall.
    EXPECT_EQ(CountColour(*d, 300, 190, 360, 250, 11), 761);
}

TEST(FloodFill, ColourKeepsItsLowFourBits) {
    auto d = WalledPicture();
    // 22 is 0x16, whose low four bits are 6.
    d->FLOODFILL(130, 130, 16 + 6, 15);
    EXPECT_EQ(d->PIXEL(130, 130), 6);
    EXPECT_EQ(d->PIXEL(101, 101), 6);
}

// Colours are never negative, so -1 cannot be confused with one. The last two cases pin the
// opposite corners as still on the screen.
TEST(Pixel, OffTheScreenIsMinusOne) {
    auto d = GraphicsDisplay(7);
    struct Case {
        int x, y, want;
    };
    for (auto [x, y, want] : {Case{640, 0, -1},
                              {-1, 5, -1},
                              {0, 350, -1},
                              {5, -1, -1},
                              {INT_MAX, INT_MAX, -1},
                              {0, 0, 7},
                              {639, 349, 7}})
        EXPECT_EQ(d->PIXEL(x, y), want) << x << "," << y;
}

// The box from (-5, -5) to (700, 400) fills the whole screen, but its outline lies wholly outside,
// so BOX must draw nothing there. Clamping the corners to the screen first would wrongly frame it.
// For (600, 300) to (700, 400) only the top and left sides show.
TEST(Boxes, CornersInAnyOrderAndClipped) {
    struct Case {
        int x1, y1, x2, y2;
    };
    for (auto [x1, y1, x2, y2] : {Case{10, 20, 30, 40},
                                  {30, 40, 10, 20},
                                  {30, 20, 10, 40},
                                  {-5, -5, 700, 400},
                                  {600, 300, 700, 400},
                                  {5, 5, 5, 5}}) {
        SCOPED_TRACE(std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) +
                     "," + std::to_string(y2));
        const int left = std::min(x1, x2), right = std::max(x1, x2);
        const int top = std::min(y1, y2), bottom = std::max(y1, y2);
        auto filled = GraphicsDisplay(1);
        filled->FILLBOX(x1, y1, x2, y2, 13);
        auto outline = GraphicsDisplay(1);
        outline->BOX(x1, y1, x2, y2, 13);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const bool in = x >= left && x <= right && y >= top && y <= bottom;
                const bool edge = in && (x == left || x == right || y == top || y == bottom);
                ASSERT_EQ(filled->PIXEL(x, y), in ? 13 : 1) << x << "," << y;
                ASSERT_EQ(outline->PIXEL(x, y), edge ? 13 : 1) << x << "," << y;
            }
    }
}

TEST(Boxes, MessageAreaClearIsExact) {
    auto d = GraphicsDisplay(6);
    d->FILLBOX(301, 17, 457, 66, 0);
    // Inclusive corners give 457 - 301 + 1 = 157 columns and 66 - 17 + 1 = 50 rows. The same count
    // over the full screen then shows that nothing outside was cleared.
    EXPECT_EQ(CountColour(*d, 301, 17, 457, 66, 0), 157 * 50);
    EXPECT_EQ(CountColour(*d, 0, 0, 639, 349, 0), 157 * 50);
}

TEST(Blocks, SaveDrawRestoreGivesBackTheOldPixels) {
    auto d = WalledPicture();
    const auto before = d->screen().pixels;
    // The rectangle takes in part of the box and the whole diamond, so there is a varied picture
    // to bring back.
    const SavedBlock block = d->SAVEBLOCK(150, 60, 480, 274);  // the score window's size
    EXPECT_EQ(block.width, 331);
    EXPECT_EQ(block.height, 215);
    // Draw over the saved rectangle only, with every kind of operation.
    d->FILLBOX(150, 60, 480, 274, 1);
    d->BOX(160, 70, 470, 264, 15);
    d->FONT16();
    d->TEXTCELL("WON  LOST", 6, 22, 14, -1);
    // The outline drawn above holds this fill within the saved rectangle; without it the fill
    // would spread over pixels that the restore does not cover.
    d->FLOODFILL(300, 200, 0, 15);
    // Makes sure the drawing changed something, or the last check would pass even if the restore
    // did nothing.
    ASSERT_FALSE(d->screen().pixels == before);
    d->RESTOREBLOCK(150, 60, block);
    EXPECT_TRUE(d->screen().pixels == before);
}

TEST(Blocks, RestoreElsewhereAndClipped) {
    auto d = GraphicsDisplay(0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            At(*d, 10 + x, 10 + y) = static_cast<std::uint8_t>(1 + x + 3 * y);
    const SavedBlock block = d->SAVEBLOCK(12, 13, 10, 10);  // corners in any order
    ASSERT_EQ(block.width, 3);
    ASSERT_EQ(block.height, 4);
    struct Case {
        int x, y;
    };
    for (auto [x, y] : {Case{100, 100}, {-1, -2}, {638, 347}, {INT_MIN, 5}, {5, INT_MAX}}) {
        auto target = GraphicsDisplay(0);
        target->RESTOREBLOCK(x, y, block);
        int drawn = 0;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) {
                // Wider than int because INT_MAX plus a row number would overflow.
                const long long px = static_cast<long long>(x) + c,
                                py = static_cast<long long>(y) + r;
                if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) continue;
                ASSERT_EQ(target->PIXEL(int(px), int(py)), 1 + c + 3 * r) << x << "," << y;
                ++drawn;
            }
        // Every pixel not counted as drawn must still be 0. At (-1, -2) one column and two rows
        // are cut, which leaves 2 * 2 = 4 drawn; at (638, 347) it is 2 * 3 = 6.
        EXPECT_EQ(CountColour(*target, 0, 0, 639, 349, 0), 640 * 350 - drawn) << x << "," << y;
    }
}

TEST(Blocks, PartlyOffScreenSavesTheVisiblePart) {
    auto d = GraphicsDisplay(3);
    At(*d, 0, 0) = 9;
    // Clipping leaves x 0 to 4 and y 0 to 2, so the first saved pixel is the one at (0, 0) and not
    // the one at the corner asked for.
    const SavedBlock corner = d->SAVEBLOCK(-10, -10, 4, 2);
    EXPECT_EQ(corner.width, 5);
    EXPECT_EQ(corner.height, 3);
    EXPECT_EQ(corner.pixels.at(0), 9);
    // Taking the width before clipping would overflow: from INT_MIN to -1 is one more column than
    // int can hold.
    const SavedBlock away = d->SAVEBLOCK(INT_MIN, INT_MIN, -1, -1);
    EXPECT_EQ(away.width * away.height, 0);
    EXPECT_TRUE(away.pixels.empty());
    // A block whose pixels do not match its size draws nothing.
    SavedBlock broken{10, 10, std::vector<std::uint8_t>(5, 1)};
    const auto before = d->screen().pixels;
    // A size of 10 by 10 calls for 100 pixels and only 5 are there, so copying by size alone would
    // read past the end.
    d->RESTOREBLOCK(0, 0, broken);
    EXPECT_TRUE(d->screen().pixels == before);
}

TEST(KeyHints, ADrawingTakesTheHintsItTouchesToTheEdgeAndNoOthers) {
    // The hint covers columns 100 to 115 and rows 40 to 47; each drawing
    // reaches it by one pixel at an edge, or stops one pixel short.
    struct Case {
        const char* what;
        std::function<void(Display&)> draw;
        bool dropped;
    };
    const Case cases[] = {
        {"text whose last column is its first",
         [](Display& d) { d.TEXTPIXEL("AB", 85, 40, 15, 0); }, true},
        {"text ending a column before", [](Display& d) { d.TEXTPIXEL("AB", 84, 40, 15, 0); },
         false},
        {"text whose first column is its last",
         [](Display& d) { d.TEXTPIXEL("A", 115, 40, 15, 0); }, true},
        {"text starting a column after", [](Display& d) { d.TEXTPIXEL("A", 116, 40, 15, 0); },
         false},
        {"text whose last row is its first", [](Display& d) { d.TEXTPIXEL("A", 100, 33, 15, 0); },
         true},
        {"text ending a row above", [](Display& d) { d.TEXTPIXEL("A", 100, 32, 15, 0); }, false},
        {"a box whose last column is its first", [](Display& d) { d.FILLBOX(90, 47, 100, 60, 2); },
         true},
        {"a box ending a column before", [](Display& d) { d.FILLBOX(90, 40, 99, 60, 2); }, false},
        {"an outline whose corner is its last pixel",
         [](Display& d) { d.BOX(115, 47, 130, 60, 2); }, true},
    };
    for (const Case& c : cases) {
        Display d;
        d.GRAPHICSMODE();
        // Must follow GRAPHICSMODE, which selects the 14-pixel font. With that font the text at y
        // = 32 would reach row 45 and touch the hint it is meant to miss.
        d.FONT8();
        d.MarkKeyHint('Y', 100, 40, 16, 8);
        c.draw(d);
        EXPECT_EQ(d.screen().hints.empty(), c.dropped) << c.what;
    }
}

TEST(TextScreen, ClearColoursAndCharacters) {
    Display d;
    ASSERT_FALSE(d.screen().graphics);
    d.TEXTCOLOR(14, 1);
    d.CLEARSCREEN();
    for (const TextCell& cell : d.screen().text) {
        ASSERT_EQ(cell.character, ' ');
        // Ink 14 is in the low four bits and paper 1 in the bits above them.
        ASSERT_EQ(cell.attribute, 0x1E);
    }
    // Cell 81 is row 2, column 2: (2 - 1) * 80 + (2 - 1). Its attribute is made different from the
    // rest to show that TEXTSCREEN writes characters only.
    d.screen().text[81].attribute = 0x4F;
    d.TEXTSCREEN("Hi", 2, 2);
    EXPECT_EQ(d.screen().text[81].character, 'H');
    EXPECT_EQ(d.screen().text[81].attribute, 0x4F);  // attribute kept
    EXPECT_EQ(d.screen().text[82].character, 'i');
    EXPECT_EQ(d.screen().text[82].attribute, 0x1E);
    // Past column 80 the text goes on in the next row; off the screen it is
    // dropped.
    d.TEXTSCREEN("xyz", 1, 79);
    EXPECT_EQ(d.screen().text[78].character, 'x');
    EXPECT_EQ(d.screen().text[79].character, 'y');
    EXPECT_EQ(d.screen().text[80].character, 'z');
    d.TEXTSCREEN("END!", 25, 78);
    // Column 78 of row 25 is cell 1997, so "END" fills the last three cells and the '!' is
    // dropped. Clipping goes by character, not by whole string.
    EXPECT_EQ(d.screen().text[1999].character, 'D');
    d.TEXTSCREEN("lost", 26, 1);
    d.TEXTSCREEN("gone", INT_MIN, INT_MIN);
    d.TEXTSCREEN("ab", 0, 80);  // the cell before row 1 does not exist: 'b' lands at 1,1
    EXPECT_EQ(d.screen().text[0].character, 'b');
    EXPECT_TRUE(std::all_of(d.screen().pixels.begin(), d.screen().pixels.end(),
                            [](std::uint8_t p) { return p == 0; }));
}

// CLEARSCREEN works on the screen in force: in graphics it sets the pixels to 0 and leaves the
// text cells, which the mode switch keeps as well.
TEST(TextScreen, GraphicsClearLeavesTheTextCells) {
    Display d;
    d.TEXTSCREEN("Q", 1, 1);
    d.GRAPHICSMODE();
    EXPECT_TRUE(d.screen().graphics);
    d.FILLBOX(0, 0, 10, 10, 4);
    d.CLEARSCREEN();
    EXPECT_EQ(CountColour(d, 0, 0, 639, 349, 0), 640 * 350);
    EXPECT_EQ(d.screen().text[0].character, 'Q');
}

TEST(Frame, GraphicsIsCopiedTextIsDrawnInTheFourteenPixelFont) {
    Display d;
    d.TEXTCOLOR(7, 0);
    d.CLEARSCREEN();
    d.screen().text[1 * 80 + 2] = TextCell{'A', 0x1E};
    // 0xCA has 0xC in its upper half; without bit 7 that leaves 4. The blank has no ink, so the
    // whole cell shows paper.
    d.screen().text[24 * 80 + 79] = TextCell{' ', 0xCA};  // paper 4: the blink bit is not a colour
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> frame{};
    ComposeFrame(d.screen(), frame);
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 8; ++c) {
            // Text row 1, column 2, counted from 0, lands at y = 14 and x = 16. The last cell
            // lands at 24 * 14 = 336 and 79 * 8 = 632, so 25 rows fill the 350 lines exactly.
            const std::size_t i = static_cast<std::size_t>(14 + r) * kScreenWidth + 16 + c;
            ASSERT_EQ(frame[i], Expected(Font14(), 'A', c, r, 14, 1, 0));
            ASSERT_EQ(frame[static_cast<std::size_t>(336 + r) * kScreenWidth + 632 + c], 4);
        }
    EXPECT_EQ(frame[0], 0);
    // Colours 14 and 1 together make up just one cell, so the 'A' was drawn once and nowhere else.
    EXPECT_EQ(
        std::count(frame.begin(), frame.end(), 14) + std::count(frame.begin(), frame.end(), 1),
        8 * 14);

    // The same frame is used again, so composing in graphics has to overwrite every pixel the text
    // left in it.
    d.GRAPHICSMODE();
    d.FILLBOX(3, 4, 5, 6, 11);
    ComposeFrame(d.screen(), frame);
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), d.screen().pixels.begin()));
}

}  // namespace
}  // namespace veldoria
