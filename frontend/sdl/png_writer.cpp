/*
 * Encodes pixels as a PNG in memory, then writes the finished bytes to a file in one go. EncodePng
 * checks the sizes that Encode relies on for its indexing, and WritePng touches the disk only
 * after encoding has worked. FrameColours turns a game frame into the pixels these take, and
 * NextScreenshotPath finds a name for them.
 */
#include "frontend/sdl/png_writer.h"

#include <png.h>

#include <string>
#include <system_error>

#include "platform/files.h"

namespace veldoria::desktop {

namespace {

// libpng's output: appended to the string its io pointer names.
void Append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}
// Nothing to flush in memory, but it must be given: without one libpng falls back to flushing the
// io pointer as a FILE, and here that is a string.
void Flush(png_structp) {}

// Encode into bytes; false on any libpng error.
bool Encode(std::string& bytes, int w, int h, const std::vector<std::uint32_t>& argb, bool alpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    const int channels = alpha ? 4 : 3;
    // Made before setjmp so that the error path, which comes back to that point, still finds a
    // whole vector to free.
    std::vector<png_byte> row(static_cast<std::size_t>(w) * channels);
    // A libpng error in any later call jumps back here with a nonzero result. The bytes written so
    // far stay in the string, and EncodePng drops them.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        png_byte* out = row.data();
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = argb[static_cast<std::size_t>(y) * w + x];
            *out++ = static_cast<png_byte>(c >> 16);
            *out++ = static_cast<png_byte>(c >> 8);
            *out++ = static_cast<png_byte>(c);
            if (alpha) *out++ = static_cast<png_byte>(c >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<std::string> EncodePng(int w, int h, const std::vector<std::uint32_t>& argb,
                                     bool alpha) {
    // The product is taken in size_t, so large sizes do not overflow int.
    if (w <= 0 || h <= 0 || argb.size() != static_cast<std::size_t>(w) * h) return std::nullopt;
    std::string bytes;
    if (!Encode(bytes, w, h, argb, alpha)) return std::nullopt;
    return bytes;
}

bool WritePng(const std::filesystem::path& path, int w, int h,
              const std::vector<std::uint32_t>& argb, bool alpha) {
    const std::optional<std::string> bytes = EncodePng(w, h, argb, alpha);
    return bytes && files::WriteWhole(path, *bytes);
}

std::vector<std::uint32_t> FrameColours(
    const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& frame,
    const std::array<std::uint32_t, 16>& palette) {
    std::vector<std::uint32_t> out(frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        out[i] = 0xFF000000U | palette[frame[i] & 15];
    }
    return out;
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir) {
    std::error_code ec;
    // Takes the lowest free number, so a gap is filled: with 0001 and 0003 there, the result is
    // 0002. Nothing is created, so a second call before the file is written gives the same name.
    for (int n = 1;; ++n) {
        std::string number = std::to_string(n);
        // 7 becomes "0007"; 12345 has more than four digits and stays as it is.
        if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
        auto path = dir / ("veldoria-" + number + ".png");
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

}  // namespace veldoria::desktop
