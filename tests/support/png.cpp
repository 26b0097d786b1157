/*
 * Decodes a PNG held in memory with libpng's simplified API, first the header for the size, then
 * the pixels.
 */
#include "tests/support/png.h"

#include <png.h>

namespace veldoria::test {

bool DecodePng(const std::string& bytes, int& w, int& h, std::vector<std::uint32_t>& argb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
    argb.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    // A row stride of 0 means rows without gaps. The size is handed out only after this succeeds.
    if (!png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr)) return false;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}

}  // namespace veldoria::test
