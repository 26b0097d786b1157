// The project's own PNG writer and its deflate, checked from outside: zlib
// inflates the streams, libpng and netpbm's pngtopnm read the files back.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/deflate.h"
#include "platform/pcx.h"
#include "platform/png_writer.h"
#include "tests/support/fixture.h"
#include "tests/support/noise.h"
#include "tests/support/png.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

using test::Noise;

// The buffer has one byte more than expected, so a stream that inflates to one byte too many comes
// back longer, and one that yields still more ends in Z_BUF_ERROR. A zlib error is returned as
// text, which makes the caller's comparison fail.
std::string Inflated(const std::string& stream, std::size_t size) {
    std::string out(size + 1, '\0');
    uLongf length = static_cast<uLongf>(out.size());
    const int status = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                                  reinterpret_cast<const Bytef*>(stream.data()),
                                  static_cast<uLong>(stream.size()));
    if (status != Z_OK) return "zlib status " + std::to_string(status);
    // uncompress has replaced length with the number of bytes it really wrote, so a stream that
    // ends early gives a shorter string instead of one padded with zeros.
    out.resize(length);
    return out;
}

TEST(Deflate, ZlibInflatesEveryKindOfDataToTheSameBytes) {
    std::string everyByte;
    for (int i = 0; i < 3 * 256; ++i) everyByte.push_back(static_cast<char>(i % 256));
    // 32,768 bytes is the farthest back a deflate match may reach. In window + window the second
    // copy lies at exactly that distance; with the "z" between them the repeat starts 32,769 bytes
    // back, where no match may point.
    const std::string window = Noise(32768, 7);
    struct Case {
        const char* name;
        std::string data;
    };
    // The sizes sit on limits of the format. A match covers at most 258 bytes, so a run of 259 is
    // one literal and one full match, and 516 is twice the longest match. The 70,000 bytes of
    // noise are more than the 65,535 one stored block can hold.
    const Case cases[] = {
        {"nothing", ""},
        {"one byte", "x"},
        {"two bytes", "xy"},
        {"every byte value, repeated", everyByte},
        {"runs around the longest match", std::string(258, 'a') + "b" + std::string(259, 'a') +
                                              "b" + std::string(3, 'a') + "c" +
                                              std::string(516, 'a')},
        {"a long run", std::string(200000, '\0')},
        {"noise", Noise(70000, 1)},
        {"a repeat exactly a window back", window + window},
        {"a repeat just beyond the window", window + "z" + window.substr(0, 1000)},
        {"text", "the Olympians against the Calydonians, the Argonauts and the Titans; " +
                     std::string("the Titans against the Olympians. ")},
    };
    for (const Case& c : cases) {
        const std::string stream = ZlibCompress(c.data);
        // Compared inside EXPECT_TRUE, so a failure prints the case's name and not up to 200,000
        // raw bytes.
        EXPECT_TRUE(Inflated(stream, c.data.size()) == c.data) << c.name;
    }
    EXPECT_LT(ZlibCompress(std::string(200000, '\0')).size(), 2000u) << "runs shrink to 1 %";
    // The limit lies between one copy (32,768 bytes) and two (65,536): noise that does not shrink
    // by itself passes only if the second copy is coded as matches.
    EXPECT_LT(ZlibCompress(window + window).size(), 40000u) << "a window back is reached";
    // An Adler-32 sum starts from 1, which zlib's function has to be given. The data holds bytes
    // above 127, so adding them as signed chars would show here.
    EXPECT_EQ(Adler32(everyByte), adler32(1, reinterpret_cast<const Bytef*>(everyByte.data()),
                                          static_cast<uInt>(everyByte.size())));
}

TEST(WritePng, ScreenshotKeepsEveryPaletteColourExactly) {
    test::TempDir dir;
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> frame{};
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i % 16);
    const auto path = dir.path() / "shot.png";
    ASSERT_TRUE(WritePng(path, kScreenWidth, kScreenHeight, FrameColours(frame), false));

    int w = 0, h = 0;
    std::vector<std::uint32_t> back;
    ASSERT_TRUE(test::DecodePng(test::Slurp(path), w, h, back));
    ASSERT_EQ(w, kScreenWidth);
    ASSERT_EQ(h, kScreenHeight);
    // These pixels, each colour twice, are compared with the palette itself. The whole-frame check
    // below has FrameColours on both sides and would not notice a wrong colour coming from it.
    for (std::size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(back[i], 0xFF000000U | kEgaPalette[i % 16]) << i;
    }
    EXPECT_TRUE(back == FrameColours(frame));
}

// Pixels of every kind in odd sizes: colours from the position, alpha from 0
// to 255, so each of the five row filters finds something to do.
std::vector<std::uint32_t> Pattern(int w, int h) {
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixel (2, 1) gets alpha 2 * 37 + 11 = 85, red 18, green 5 and blue 2 ^ 1 = 3, which
            // makes 0x55120503.
            const std::uint32_t alpha = static_cast<std::uint32_t>((x * 37 + y * 11) % 256);
            argb.push_back(alpha << 24 | static_cast<std::uint32_t>(x * 9) << 16 |
                           static_cast<std::uint32_t>((y * 5) % 256) << 8 |
                           static_cast<std::uint32_t>((x ^ y) & 0xFF));
        }
    }
    return argb;
}

TEST(EncodePng, LibpngReadsBackEverySizeWithAndWithoutAlpha) {
    // A single pixel has no neighbour to the left or above for a row filter to use, and the 1x40
    // picture has none to the left in any row.
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {17, 5}, {1, 40}, {300, 7}}) {
        const std::vector<std::uint32_t> argb = Pattern(w, h);
        for (bool alpha : {true, false}) {
            const auto png = EncodePng(w, h, argb, alpha);
            ASSERT_TRUE(png) << w << "x" << h;
            int bw = 0, bh = 0;
            std::vector<std::uint32_t> back;
            ASSERT_TRUE(test::DecodePng(*png, bw, bh, back)) << w << "x" << h;
            EXPECT_EQ(bw, w);
            EXPECT_EQ(bh, h);
            std::vector<std::uint32_t> expected = argb;
            // A file written without alpha reads back opaque, so 0x55120503 is expected as
            // 0xFF120503.
            if (!alpha)
                for (std::uint32_t& c : expected) c |= 0xFF000000U;
            EXPECT_TRUE(back == expected) << w << "x" << h << (alpha ? " RGBA" : " RGB");
        }
    }
}

TEST(EncodePng, TheIslandMapStaysSmall) {
    const std::string map = test::Slurp(fs::path(VELDORIA_SOURCE_DIR) / "assets" / "VELDOR2.OVL");
    if (map.empty()) GTEST_SKIP() << "assets/VELDOR2.OVL is missing";
    auto screen = std::make_unique<Screen>();
    ASSERT_EQ(DrawPcx(std::span(reinterpret_cast<const std::uint8_t*>(map.data()), map.size()),
                      *screen, 0, 0),
              0);
    const auto png = EncodePng(kScreenWidth, kScreenHeight, FrameColours(screen->pixels), false);
    ASSERT_TRUE(png);
    // 672,000 bytes of pixels; libpng's smallest palette file of it is 10 KB.
    EXPECT_LT(png->size(), 40000u);
}

TEST(WritePng, RefusalsAndFailuresLeaveNoFile) {
    test::TempDir dir;
    EXPECT_FALSE(WritePng(dir.path() / "no-such-dir" / "x.png", 2, 2, {1, 2, 3, 4}, true));
    EXPECT_FALSE(WritePng(dir.path() / "short.png", 2, 2, {1, 2, 3}, true));
    // No pixels is the right count for 0 x 2, so comparing the count alone would let this through.
    EXPECT_FALSE(WritePng(dir.path() / "empty.png", 0, 2, {}, true));
    // Here too the count fits, since -1 * -1 is 1: the sides have to be checked themselves, not
    // just their product.
    EXPECT_FALSE(EncodePng(-1, -1, {1}, false));
    // The folder must hold nothing at all, which also rules out a leftover partial file or a newly
    // made "no-such-dir".
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// netpbm's pngtopnm, an independent reader, sees our pixels and alpha.
TEST(WritePng, PngtopnmReadsTheSamePixels) {
#ifdef _WIN32
    GTEST_SKIP() << "netpbm is a Debian program; the Windows build has none";
#endif
    if (std::system("command -v pngtopnm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "netpbm not installed";
    test::TempDir dir;
    const std::string base = dir.path().string();
    // The path goes between single quotes in the shell command, and an apostrophe in it would end
    // the quoting early.
    ASSERT_EQ(base.find('\''), std::string::npos);
    const int w = 19, h = 6;
    const std::vector<std::uint32_t> argb = Pattern(w, h);
    ASSERT_TRUE(WritePng(dir.path() / "p.png", w, h, argb, true));
    // A PPM has no room for alpha, so a second run writes it as a greymap. With && a failure of
    // either run makes the whole command fail.
    const std::string command = "pngtopnm '" + base + "/p.png' > '" + base + "/p.ppm' && " +
                                "pngtopnm -alpha '" + base + "/p.png' > '" + base + "/p.pgm'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string colours = test::Slurp(dir.path() / "p.ppm");
    const std::string alphas = test::Slurp(dir.path() / "p.pgm");
    // The size is spelled out in both headers and must change together with w and h. The maximum
    // of 255 means one byte a sample.
    const std::string ppmHead = "P6\n19 6\n255\n", pgmHead = "P5\n19 6\n255\n";
    ASSERT_EQ(colours.substr(0, ppmHead.size()), ppmHead);
    ASSERT_EQ(alphas.substr(0, pgmHead.size()), pgmHead);
    // After the headers come 342 colour bytes and 114 alpha bytes for 19 x 6 pixels. Both sizes
    // are asserted before the loop, which indexes the strings unchecked.
    ASSERT_EQ(colours.size(), ppmHead.size() + 3u * w * h);
    ASSERT_EQ(alphas.size(), pgmHead.size() + 1u * w * h);
    int wrong = 0;
    for (std::size_t i = 0; i < argb.size(); ++i) {
        // Going through unsigned char keeps a sample above 127 from being sign-extended, which
        // would set the bits of the other channels once the four are joined.
        const auto at = [&](const std::string& s, std::size_t k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(s[k]));
        };
        // Pixel 20 is (1, 1): its colours start 60 bytes after the 12-byte header and its alpha 20
        // bytes after the other one, and together they must give 0x30090500.
        const std::size_t c = ppmHead.size() + 3 * i;
        const std::uint32_t read = at(alphas, pgmHead.size() + i) << 24 | at(colours, c) << 16 |
                                   at(colours, c + 1) << 8 | at(colours, c + 2);
        wrong += read != argb[i];
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace veldoria
