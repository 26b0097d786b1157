/*
 * Turns game frames into PNG files with libpng. Pixels are packed as alpha, red, green and blue
 * from the top byte down; FrameColours makes them from palette indices, and WritePng hands them to
 * Encode row by row. A failed write leaves no partial file behind.
 */
#include "platform/sdl/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

namespace veldoria::desktop {

namespace {

struct FileCloser {
    // The result of fclose is dropped here, so WritePng flushes and checks the stream before the
    // file closes.
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Encode into an open file; false on any libpng error.
bool Encode(std::FILE* file, int w, int h, const std::vector<std::uint32_t>& argb, bool alpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    const int channels = alpha ? 4 : 3;
    // Made before setjmp, so the row is still alive after an error jump and is freed by the normal
    // return.
    std::vector<png_byte> row(static_cast<std::size_t>(w) * channels);
    // A libpng error in any later call jumps back here with a nonzero value, so this one branch
    // cleans up for them all.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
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
            // Alpha moves from the top byte to the end: 0xFF112233 is written as 11 22 33 FF.
            if (alpha) *out++ = static_cast<png_byte>(c >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int w, int h,
              const std::vector<std::uint32_t>& argb, bool alpha) {
    // The size must match exactly, because Encode indexes the pixels without checking.
    if (w <= 0 || h <= 0 || argb.size() != static_cast<std::size_t>(w) * h) return false;
    bool ok = false;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
        if (!file) return false;
        // Flushing forces buffered bytes out, so a full disk shows up here as a failure.
        ok = Encode(file.get(), w, h, argb, alpha) && std::fflush(file.get()) == 0 &&
             std::ferror(file.get()) == 0;
    }
    // The file is closed by now, which Windows needs before it can be removed.
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return ok;
}

std::vector<std::uint32_t> FrameColours(
    const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& frame,
    const std::array<std::uint32_t, 16>& palette) {
    std::vector<std::uint32_t> out(frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        // The mask keeps the index within the 16 colours (17 becomes 1), and the top byte makes
        // every pixel opaque.
        out[i] = 0xFF000000U | palette[frame[i] & 15];
    }
    return out;
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string number = std::to_string(n);
        // 7 becomes "0007", while 12345 keeps its five digits.
        if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
        auto path = dir / ("veldoria-" + number + ".png");
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

}  // namespace veldoria::desktop
