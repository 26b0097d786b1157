#include "tools/icon/ico.h"

#include <cstdint>
#include <limits>

namespace veldoria::desktop {

namespace {

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

std::optional<std::string> IcoFile(const std::vector<IcoImage>& images) {
    if (images.empty() || images.size() > 0xFFFF) return std::nullopt;
    // The header, then one 16-byte directory entry an image, then the PNGs.
    constexpr std::size_t kHeader = 6, kEntry = 16;
    std::string out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon (2 would be a cursor)
    Put16(out, static_cast<std::uint32_t>(images.size()));
    std::size_t offset = kHeader + kEntry * images.size();
    for (const IcoImage& image : images) {
        if (image.size < 1 || image.size > 256) return std::nullopt;
        if (offset + image.png.size() > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
        const auto side = static_cast<char>(image.size == 256 ? 0 : image.size);  // 0 is 256
        out += side;
        out += side;
        out += '\0';     // no palette
        out += '\0';     // reserved
        Put16(out, 1);   // colour planes
        Put16(out, 32);  // bits a pixel
        Put32(out, static_cast<std::uint32_t>(image.png.size()));
        Put32(out, static_cast<std::uint32_t>(offset));
        offset += image.png.size();
    }
    for (const IcoImage& image : images) out += image.png;
    return out;
}

}  // namespace veldoria::desktop
