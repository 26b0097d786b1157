/*
 * Draws PCX pictures onto a screen and compares the pixels with colours worked out separately. The
 * input comes from EncodePcx, from headers joined to hand-written run data, and from a picture on
 * disk, so the reader also meets bytes the writer would not produce. A screen is first filled with
 * one known colour, and pixels that keep it count as not drawn. Status 0 means a picture, -2 bytes
 * that are not one, and SHOWPCX adds -1 for a file it cannot read. Where netpbm is installed,
 * pictures also pass between its programs and this code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/pcx.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kUnder = 6;  // the colour a screen holds before a picture is drawn

std::unique_ptr<Screen> FilledScreen() {
    auto s = std::make_unique<Screen>();
    s->pixels.fill(kUnder);
    return s;
}

// Rows follow one another, so pixel (8, 1) is at index 640 + 8 = 648. There is no range check: x
// and y must lie on the screen.
int At(const Screen& s, int x, int y) {
    return s.pixels[static_cast<std::size_t>(y) * kScreenWidth + x];
}

// A header for a picture of the given planes and bytes per plane line.
Bytes Header(int planes, int bytesPerLine) {
    // The bytes left at 0 include the picture's corners in 4 to 11, so tests built on this header
    // also show that the reader takes the width from the bytes per line and the height from the
    // data.
    Bytes h(128, 0);
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = 1;
    h[65] = static_cast<std::uint8_t>(planes);
    h[66] = static_cast<std::uint8_t>(bytesPerLine & 0xFF);
    h[67] = static_cast<std::uint8_t>(bytesPerLine >> 8);
    return h;
}

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A full-screen picture with every colour, long runs, short runs and
// bytes of 192 and above in the plane lines.
std::vector<std::uint8_t> TestPicture() {
    std::vector<std::uint8_t> px(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            // The first 100 rows are blocks of 40 x 25 pixels, 5 equal bytes in a plane line.
            // Below them the colour steps by 7 from pixel to pixel, so the bits keep changing.
            int c = y < 100 ? (x / 40 + y / 25) % 16 : (x * 7 + y * 3) % 16;
            // Colour 15 sets all 80 bytes of a plane line to 0xFF. One run can hold at most 63, so
            // the encoder has to split them, for instance as 63 + 17.
            if (y >= 200 && y < 210) c = 15;
            px[static_cast<std::size_t>(y) * kScreenWidth + x] = static_cast<std::uint8_t>(c);
        }
    return px;
}

TEST(Pcx, EncodedPictureDecodesToTheSamePixels) {
    const auto picture = TestPicture();
    const Bytes file = EncodePcx(picture);
    auto s = FilledScreen();
    ASSERT_EQ(DrawPcx(file, *s, 0, 0), 0);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), s->pixels.begin()));
}

TEST(Pcx, HeaderOfTheWrittenPicture) {
    const Bytes file = EncodePcx(TestPicture());
    ASSERT_GT(file.size(), 128u);
    struct Field {
        int at, value;
    };
    // The last column and row are stored, not the size: 639 = 0x27F gives 127 and 2, 349 = 0x15D
    // gives 93 and 1.
    for (auto [at, value] : {Field{0, 10},
                             {1, 5},
                             {2, 1},
                             {3, 1},
                             {4, 0},
                             {5, 0},
                             {6, 0},
                             {7, 0},
                             {8, 639 & 0xFF},
                             {9, 639 >> 8},
                             {10, 349 & 0xFF},
                             {11, 349 >> 8},
                             {64, 0},
                             {65, 4},
                             {66, 80},
                             {67, 0}})
        EXPECT_EQ(file[at], value) << "byte " << at;
    for (int c = 0; c < 16; ++c) {
        const std::uint32_t rgb =
            (file[16 + 3 * c] << 16) | (file[17 + 3 * c] << 8) | file[18 + 3 * c];
        EXPECT_EQ(rgb, kEgaPalette[c]) << "palette entry " << c;
    }
    // Runs stay within one plane line, as readers other than ours expect:
    // decoding line by line uses up exactly 80 bytes each time.
    std::size_t i = 128;
    for (int line = 0; line < 4 * kScreenHeight; ++line) {
        int got = 0;
        while (got < 80) {
            ASSERT_LT(i, file.size());
            // A byte of 192 or more holds a count in its low six bits and is followed by the
            // value: 0xC5 adds 5 and moves i by 2. The index has already moved when the count is
            // read, hence i - 2. Other bytes add 1.
            got += file[i] >= 192 ? (i += 2, file[i - 2] & 63) : (++i, 1);
        }
        ASSERT_EQ(got, 80) << "line " << line;
    }
    EXPECT_EQ(i, file.size());
}

TEST(Pcx, PlaneLinesHoldAWholeEvenNumberOfBytes) {
    struct Case {
        int width, bytesPerLine;
    };
    // Eight pixels make a byte, rounded up, and an odd count is raised to the next even one: 17
    // pixels need 3 bytes and get 4, 37 need 5 and get 6, 639 need 80 and stay there.
    for (auto [width, bytesPerLine] :
         {Case{1, 2}, {8, 2}, {9, 2}, {15, 2}, {16, 2}, {17, 4}, {33, 6}, {37, 6}, {639, 80}}) {
        const Bytes file = EncodePcx(Bytes(static_cast<std::size_t>(width), 9), width, 1);
        ASSERT_GT(file.size(), 68u);
        EXPECT_EQ(file[66] | (file[67] << 8), bytesPerLine) << "width " << width;
    }
}

TEST(Pcx, EncoderRefusesPixelsThatDoNotMatchTheSize) {
    const std::vector<std::uint8_t> few(100);
    EXPECT_THROW(EncodePcx(few), std::invalid_argument);
    EXPECT_THROW(EncodePcx(few, 0, 10), std::invalid_argument);
    EXPECT_THROW(EncodePcx(few, 10, -1), std::invalid_argument);
}

// The committed picture made by netpbm: colour (x / 3 + 5 y) mod 16.
Bytes Stripes() {
    return ReadBytes(fs::path(VELDORIA_SOURCE_DIR) / "tests/platform/data/stripes_37x9.pcx");
}
// The colour rises by 5 from row to row, so a misplaced row shows. The last pixel, (36, 8), has
// colour (12 + 40) mod 16 = 4.
int StripeColour(int x, int y) {
    return (x / 3 + 5 * y) % 16;
}

TEST(Pcx, DrawsAtItsCornerClippedAtTheEdges) {
    const Bytes file = Stripes();
    ASSERT_FALSE(file.empty());
    struct Case {
        int x, y;
    };
    // Corner (101, 57) starts in the middle of a byte, (620, 345) leaves 20 columns and 5 rows on
    // the screen, and (-10, -3) begins with the picture's pixel (10, 3). The last two put it
    // wholly outside, which still counts as success.
    for (auto [x, y] : {Case{0, 0}, {101, 57}, {620, 345}, {-10, -3}, {INT_MIN, 0}, {0, INT_MAX}}) {
        auto s = FilledScreen();
        ASSERT_EQ(DrawPcx(file, *s, x, y), 0);
        // A plane line of 5 bytes covers 40 pixels: the 3 padding pixels
        // beyond the picture's 37 are drawn with what the file holds there.
        for (int py = 0; py < kScreenHeight; ++py)
            for (int px = 0; px < kScreenWidth; ++px) {
                // With x = INT_MIN the difference exceeds what an int can hold, so it is taken in
                // 64 bits.
                const long long dx = static_cast<long long>(px) - x,
                                dy = static_cast<long long>(py) - y;
                const bool in = dx >= 0 && dx < 40 && dy >= 0 && dy < 9;
                if (!in) {
                    ASSERT_EQ(At(*s, px, py), kUnder) << px << "," << py;
                } else if (dx < 37) {
                    ASSERT_EQ(At(*s, px, py), StripeColour(int(dx), int(dy))) << px << "," << py;
                }
            }
    }
}

TEST(Pcx, NotAPictureDrawsNothing) {
    const Bytes good = Stripes();
    auto with = [&](int at, std::uint8_t value) {
        Bytes b = good;
        b[static_cast<std::size_t>(at)] = value;
        return b;
    };
    struct Case {
        const char* what;
        Bytes file;
    };
    // A header takes 128 bytes, so 127 is one too few. The last case has usable run data after its
    // header, so the refusal has to come from the line length of 0.
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", Bytes(good.begin(), good.begin() + 127)},
        {"maker byte 11", with(0, 11)},
        {"maker byte 0", with(0, 0)},
        {"no planes", with(65, 0)},
        {"five planes", with(65, 5)},
        {"255 planes", with(65, 255)},
        {"no bytes per line", Join(Header(4, 0), {0xC5, 0xFF})},
    };
    for (const Case& k : cases) {
        auto s = FilledScreen();
        EXPECT_EQ(DrawPcx(k.file, *s, 0, 0), -2) << k.what;
        EXPECT_EQ(std::count(s->pixels.begin(), s->pixels.end(), kUnder),
                  kScreenWidth * kScreenHeight)
            << k.what;
    }
}

TEST(Pcx, RunsCrossPlaneLinesAndRows) {
    // One byte a plane line: a run of 6 x 0xFF fills row 0 (colour 15) and
    // the first two planes of row 1; 0x00 0x00 ends row 1 as colour 3.
    auto s = FilledScreen();
    ASSERT_EQ(DrawPcx(Join(Header(4, 1), {0xC6, 0xFF, 0x00, 0x00}), *s, 0, 0), 0);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(At(*s, x, 0), 15);
        EXPECT_EQ(At(*s, x, 1), 3);
        EXPECT_EQ(At(*s, x, 2), kUnder);
    }
    EXPECT_EQ(At(*s, 8, 0), kUnder);
}

TEST(Pcx, RunLengthCodes) {
    struct Case {
        const char* what;
        Bytes data;
        std::vector<int> row0;  // colours of the first 8 pixels
    };
    // Plane 0 only (1 plane), 1 byte a line: each decoded byte is a row.
    const Case cases[] = {
        {"literal byte", {0x81}, {1, 0, 0, 0, 0, 0, 0, 1}},
        {"run of one", {0xC1, 0xF0}, {1, 1, 1, 1, 0, 0, 0, 0}},
        {"run of zero is skipped", {0xC0, 0xFF, 0x0F}, {0, 0, 0, 0, 1, 1, 1, 1}},
        {"count at the end has nothing to repeat",
         {0xC5},
         {kUnder, kUnder, kUnder, kUnder, kUnder, kUnder, kUnder, kUnder}},
        {"191 stands for itself", {0xBF}, {1, 0, 1, 1, 1, 1, 1, 1}},
    };
    // The highest bit is the leftmost pixel: 0x81 sets pixels 0 and 7. Values from 192 up need a
    // count in front, so 0xF0 follows 0xC1. A run of zero still uses up its value: after 0xC0 0xFF
    // the row comes from 0x0F.
    for (const Case& k : cases) {
        auto s = FilledScreen();
        ASSERT_EQ(DrawPcx(Join(Header(1, 1), k.data), *s, 0, 0), 0) << k.what;
        for (int x = 0; x < 8; ++x) EXPECT_EQ(At(*s, x, 0), k.row0[x]) << k.what << " x " << x;
        // No case decodes to more than one byte, so a byte too many would show up in row 1.
        EXPECT_EQ(At(*s, 0, 1), kUnder) << k.what;
    }
}

TEST(Pcx, FewerPlanesGiveTheLowColourBits) {
    struct Case {
        int planes;
        int colour;  // of a pixel whose bit is set in every plane
    };
    for (auto [planes, colour] : {Case{1, 1}, {2, 3}, {3, 7}, {4, 15}}) {
        auto s = FilledScreen();
        // 0xC0 | 12 repeats 0x80 twelve times, and 12 divides evenly by 1, 2, 3 and 4 planes,
        // giving 12, 6, 4 or 3 full rows. 0x80 sets only the leftmost pixel, whose colour is
        // 2^planes - 1, so 3 planes give 7.
        ASSERT_EQ(DrawPcx(Join(Header(planes, 1), {0xC0 | 12, 0x80}), *s, 0, 0), 0);
        const int rows = 12 / planes;
        for (int y = 0; y < rows; ++y) {
            EXPECT_EQ(At(*s, 0, y), colour) << planes << " planes, row " << y;
            EXPECT_EQ(At(*s, 1, y), 0) << planes << " planes, row " << y;
        }
        EXPECT_EQ(At(*s, 0, rows), kUnder) << planes << " planes";
    }
}

TEST(Pcx, FileCutShortDrawsTheRowsItHolds) {
    // Two bytes a plane line, 4 planes; the file ends after plane 0's first
    // byte of row 1: row 1 shows that byte's pixels with the missing planes
    // as 0, and the pixels it never reached are left as they were.
    const Bytes data = {0xC8, 0xFF, 0x0F};
    auto s = FilledScreen();
    ASSERT_EQ(DrawPcx(Join(Header(4, 2), data), *s, 0, 0), 0);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(At(*s, x, 0), 15) << x;
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(*s, x, 1), x < 4 ? 0 : 1) << x;
    for (int x = 8; x < 16; ++x) EXPECT_EQ(At(*s, x, 1), kUnder) << x;
    // A header with no data at all draws nothing and is still a picture.
    auto t = FilledScreen();
    EXPECT_EQ(DrawPcx(Header(4, 80), *t, 0, 0), 0);
    EXPECT_EQ(std::count(t->pixels.begin(), t->pixels.end(), kUnder), kScreenWidth * kScreenHeight);
}

TEST(Pcx, LargerThanTheScreenIsClipped) {
    // 65535 bytes a plane line: only the first 80 bytes of each line reach
    // the screen.  Rows: 352 of them, 2 past the bottom.
    const int bpl = 65535;
    Bytes data;
    for (int row = 0; row < 352; ++row)
        for (int plane = 0; plane < 4; ++plane) {
            // A run holds up to 63 bytes, so one plane line takes 1,041 of them: 1,040 full ones
            // and a last one of 65535 - 65520 = 15.
            for (int n = bpl; n > 0; n -= 63) {
                data.push_back(static_cast<std::uint8_t>(0xC0 | std::min(n, 63)));
                // Just one plane is set in each row, so the rows cycle through colours 1, 2, 4 and
                // 8, and a reader that lost count of the planes would show another colour.
                data.push_back(plane == (row % 4) ? 0xFF : 0x00);
            }
        }
    auto s = FilledScreen();
    ASSERT_EQ(DrawPcx(Join(Header(4, bpl), data), *s, 0, 0), 0);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; x += 13)
            ASSERT_EQ(At(*s, x, y), 1 << (y % 4)) << x << "," << y;
}

TEST(ShowPcx, StatusAndNothingDrawnOnFailure) {
    test::TempDir dir;
    WriteBytes(dir.path() / "GOOD.PCX", Stripes());
    Bytes notPcx = Stripes();
    notPcx[0] = 'P';
    WriteBytes(dir.path() / "BAD.PCX", notPcx);
    WriteBytes(dir.path() / "SHORT.PCX", Bytes{10, 5, 1});
    // On Linux a directory can be opened like a file and fails only when read. It has to give -1,
    // not the -2 that DrawPcx gives for no bytes.
    fs::create_directory(dir.path() / "FOLDER.PCX");
    struct Case {
        const char* file;
        int status;
    };
    for (auto [file, status] : {Case{"MISSING.PCX", -1},
                                {"FOLDER.PCX", -1},
                                {"BAD.PCX", -2},
                                {"SHORT.PCX", -2},
                                {"GOOD.PCX", 0}}) {
        Display d(dir.path());
        d.GRAPHICSMODE();
        d.FILLBOX(0, 0, 639, 349, kUnder);
        EXPECT_EQ(d.SHOWPCX(file, 5, 7), status) << file;
        if (status != 0) {
            EXPECT_EQ(std::count(d.screen().pixels.begin(), d.screen().pixels.end(), kUnder),
                      kScreenWidth * kScreenHeight)
                << file;
        } else {
            EXPECT_EQ(d.PIXEL(5 + 36, 7 + 8), StripeColour(36, 8));
            EXPECT_EQ(d.PIXEL(4, 7), kUnder);
        }
    }
}

// The netpbm converters, when they are installed, check our reader and
// writer against an independent one.  All paths are our own temporary files.
bool HaveNetpbm() {
    return std::system("command -v ppmtopcx pcxtoppm >/dev/null 2>&1") == 0;
}

std::string Quoted(const fs::path& p) {
    // Inside single quotes the shell takes characters literally up to the closing quote, so a path
    // that contains one cannot be passed this way.
    if (p.string().find('\'') != std::string::npos) throw std::runtime_error("unusable temp path");
    return "'" + p.string() + "'";
}

void WritePpm(const fs::path& file, const std::vector<std::uint8_t>& colours, int w, int h) {
    Bytes out;
    const std::string head = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    out.assign(head.begin(), head.end());
    for (std::uint8_t c : colours)
        for (int shift : {16, 8, 0})
            out.push_back(static_cast<std::uint8_t>(kEgaPalette[c] >> shift));
    WriteBytes(file, out);
}

// Colour numbers of a binary PPM in the 16 colours; empty when it is not one.
std::vector<int> ReadPpmColours(const fs::path& file, int w, int h) {
    const Bytes b = ReadBytes(file);
    const std::string head = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    // The size is compared first, so the header comparison cannot run past the end of a short or
    // empty file. The header must match byte for byte.
    if (b.size() != head.size() + 3u * w * h || !std::equal(head.begin(), head.end(), b.begin()))
        return {};
    std::vector<int> colours;
    for (std::size_t i = head.size(); i + 2 < b.size(); i += 3) {
        const std::uint32_t rgb = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
        const auto it = std::find(kEgaPalette.begin(), kEgaPalette.end(), rgb);
        colours.push_back(it == kEgaPalette.end() ? -1
                                                  : static_cast<int>(it - kEgaPalette.begin()));
    }
    return colours;
}

TEST(PcxNetpbm, ReaderDecodesPpmtopcxPictures) {
#ifdef _WIN32
    GTEST_SKIP() << "netpbm is a Debian program; the Windows build has none";
#endif
    if (!HaveNetpbm()) GTEST_SKIP() << "netpbm not installed";
    test::TempDir dir;
    const auto picture = TestPicture();
    WritePpm(dir.path() / "pic.ppm", picture, kScreenWidth, kScreenHeight);
    std::vector<std::uint8_t> order(16);
    for (int c = 0; c < 16; ++c) order[c] = static_cast<std::uint8_t>(c);
    // A 16 x 1 picture listing the colours in order tells ppmtopcx which number each one gets.
    // DrawPcx yields numbers, so with another numbering the same picture would not compare equal.
    WritePpm(dir.path() / "palette.ppm", order, 16, 1);
    const std::string command =
        "ppmtopcx -quiet -planes=4 -palette=" + Quoted(dir.path() / "palette.ppm") + " " +
        Quoted(dir.path() / "pic.ppm") + " > " + Quoted(dir.path() / "pic.pcx");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto s = FilledScreen();
    ASSERT_EQ(DrawPcx(ReadBytes(dir.path() / "pic.pcx"), *s, 0, 0), 0);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), s->pixels.begin()));
}

TEST(PcxNetpbm, WriterIsReadByPcxtoppm) {
#ifdef _WIN32
    GTEST_SKIP() << "netpbm is a Debian program; the Windows build has none";
#endif
    if (!HaveNetpbm()) GTEST_SKIP() << "netpbm not installed";
    test::TempDir dir;
    const auto picture = TestPicture();
    WriteBytes(dir.path() / "ours.pcx", EncodePcx(picture));
    const std::string command = "pcxtoppm -quiet " + Quoted(dir.path() / "ours.pcx") + " > " +
                                Quoted(dir.path() / "ours.ppm");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // pcxtoppm writes out colours, not numbers, so this way round also depends on the palette
    // EncodePcx put in the header.
    const std::vector<int> colours =
        ReadPpmColours(dir.path() / "ours.ppm", kScreenWidth, kScreenHeight);
    // ReadPpmColours returns nothing for a file it rejects; this check ends the test before
    // std::equal would read beyond the vector.
    ASSERT_EQ(colours.size(), picture.size());
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), colours.begin()));
}

}  // namespace
}  // namespace veldoria
