#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/icon.h"
#include "platform/png_writer.h"
#include "tests/support/png.h"
#include "tools/icon/ico.h"

namespace veldoria::desktop {
namespace {

TEST(DrawIcon, GameColoursTransparentCornersAndWholeBlocks) {
    const auto icon = DrawIcon(256);
    ASSERT_EQ(icon.size(), 256u * 256u);
    EXPECT_EQ(icon[0], 0u) << "corner outside the rounded square";
    EXPECT_EQ(icon[128 * 256 + 2], 0xFF000000U | kEgaPalette[1]) << "dark blue rim";
    // Every opaque pixel is one of the sixteen game colours, and each grid
    // cell is an 8 x 8 block of one colour at this size.
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const std::uint32_t c = icon[y * 256 + x];
            if (c == 0) continue;
            EXPECT_NE(std::find(kEgaPalette.begin(), kEgaPalette.end(), c & 0xFFFFFF),
                      kEgaPalette.end());
            ASSERT_EQ(c, icon[(y / 8 * 8) * 256 + x / 8 * 8]) << x << "," << y;
        }
    }
    // The four factions' colours all show.
    for (int colour : {1, 2, 4, 8}) {
        EXPECT_NE(std::count(icon.begin(), icon.end(), 0xFF000000U | kEgaPalette[colour]), 0)
            << colour;
    }
    EXPECT_EQ(DrawIcon(32), DrawIcon(32)) << "the same icon every time";
}

// A little-endian number of the given width in bytes at an offset.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes.at(at + i));
    return value;
}

TEST(IcoFile, EachDirectoryEntryPointsAtItsPng) {
    const auto small = EncodePng(16, 16, DrawIcon(16), true);
    const auto large = EncodePng(256, 256, DrawIcon(256), true);
    ASSERT_TRUE(small && large);
    const auto ico = IcoFile({{16, *small}, {256, *large}});
    ASSERT_TRUE(ico);
    EXPECT_EQ(LittleEndian(*ico, 0, 2), 0u);
    EXPECT_EQ(LittleEndian(*ico, 2, 2), 1u) << "an icon, not a cursor";
    EXPECT_EQ(LittleEndian(*ico, 4, 2), 2u);
    struct Entry {
        std::size_t at;
        std::uint32_t side;  // 0 stands for 256
        const std::string& png;
    };
    for (const Entry& e : {Entry{6, 16, *small}, Entry{22, 0, *large}}) {
        EXPECT_EQ(LittleEndian(*ico, e.at, 1), e.side);
        EXPECT_EQ(LittleEndian(*ico, e.at + 1, 1), e.side);
        EXPECT_EQ(LittleEndian(*ico, e.at + 4, 2), 1u) << "planes";
        EXPECT_EQ(LittleEndian(*ico, e.at + 6, 2), 32u) << "bits a pixel";
        const std::uint32_t size = LittleEndian(*ico, e.at + 8, 4);
        const std::uint32_t offset = LittleEndian(*ico, e.at + 12, 4);
        EXPECT_TRUE(ico->substr(offset, size) == e.png) << "entry at " << e.at;
    }
    EXPECT_EQ(ico->size(), 6 + 2 * 16 + small->size() + large->size());
    // The large image decodes to the icon itself.
    int w = 0, h = 0;
    std::vector<std::uint32_t> back;
    ASSERT_TRUE(test::DecodePng(ico->substr(LittleEndian(*ico, 34, 4)), w, h, back));
    EXPECT_EQ(w, 256);
    EXPECT_TRUE(back == DrawIcon(256));
    // No images, or sizes the format cannot name, make no file.
    EXPECT_FALSE(IcoFile({}));
    EXPECT_FALSE(IcoFile({{0, *small}}));
    EXPECT_FALSE(IcoFile({{257, *large}}));
}

}  // namespace
}  // namespace veldoria::desktop
