/*
 * Turns 0xAARRGGBB pixels into a complete PNG held in memory, and optionally writes it to a file.
 * EncodePng checks the size, then appends the signature and the IHDR, IDAT and IEND chunks in that
 * order. The IDAT data comes from FilteredRows, which unpacks each row to bytes and hands it to
 * PutFilteredRow along with the unfiltered row above, before ZlibCompress packs the whole. Nothing
 * is shared between calls: the helpers append to strings their callers own.
 */
#include "platform/png_writer.h"

#include <cstdlib>
#include <string_view>

#include "platform/deflate.h"
#include "platform/files.h"

namespace veldoria {

namespace {

constexpr std::size_t kMostPixels = std::size_t{64} << 20;

// PNG stores its numbers high byte first: 640 (0x280) becomes 00 00 02 80.
void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>(value >> shift & 0xFF));
}

// The CRC-32 that ends every chunk, over its type and data; bit by bit, as
// chunks are small next to the pixels.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (char c : bytes) {
        // Without the unsigned cast, a byte above 127 could sign-extend and disturb the upper 24
        // bits.
        crc ^= static_cast<unsigned char>(c);
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return crc ^ 0xFFFFFFFFU;
}

// One chunk: its data's length, the type, the data, the CRC.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Type and data are joined because the CRC covers both but not the length.
    std::string body(type);
    body.append(data);
    out.append(body);
    PutBigEndian(out, Crc32(body));
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. For 10, 20,
// 10 the estimate is 20, so b wins. Ties must go to a, then b, then c, or a decoder would predict
// differently.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// The row filtered each of PNG's five ways, keeping the one whose bytes,
// read as signed, sum smallest: that one usually compresses best.
void PutFilteredRow(std::string& out, std::string_view row, std::string_view above, int step) {
    std::string best, trial(row.size() + 1, '\0');
    long bestCost = -1;
    for (int filter = 0; filter < 5; ++filter) {
        trial[0] = static_cast<char>(filter);
        long cost = 0;
        for (std::size_t x = 0; x < row.size(); ++x) {
            // Predictions use the unfiltered bytes, which a decoder has already restored; step
            // reaches the same channel one pixel to the left.
            const int a =
                x >= static_cast<std::size_t>(step) ? static_cast<unsigned char>(row[x - step]) : 0;
            const int b = above.empty() ? 0 : static_cast<unsigned char>(above[x]);
            const int c = x >= static_cast<std::size_t>(step) && !above.empty()
                              ? static_cast<unsigned char>(above[x - step])
                              : 0;
            const int predicted = filter == 0   ? 0
                                  : filter == 1 ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                                : Paeth(a, b, c);
            // The difference wraps modulo 256: 5 - 250 is stored as 11, and the decoder's addition
            // wraps back to 5.
            const auto value =
                static_cast<std::uint8_t>(static_cast<unsigned char>(row[x]) - predicted);
            trial[x + 1] = static_cast<char>(value);
            cost += value < 128 ? value : 256 - value;
        }
        // A tie keeps the lower filter number, so an all-zero first row stays unfiltered.
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = trial;
        }
    }
    out.append(best);
}

// The image's rows, each filtered, as the bytes the IDAT chunk compresses.
std::string FilteredRows(int w, int h, const std::vector<std::uint32_t>& argb, bool alpha) {
    const int channels = alpha ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(w) * channels;
    std::string out, row(stride, '\0'), above;
    out.reserve((stride + 1) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::size_t at = 0;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = argb[static_cast<std::size_t>(y) * w + x];
            row[at++] = static_cast<char>(c >> 16 & 0xFF);
            row[at++] = static_cast<char>(c >> 8 & 0xFF);
            row[at++] = static_cast<char>(c & 0xFF);
            if (alpha) row[at++] = static_cast<char>(c >> 24 & 0xFF);
        }
        PutFilteredRow(out, row, above, channels);
        // Copied after filtering, since the next pass overwrites row; on the first pass above is
        // empty and counts as zeros.
        above = row;
    }
    return out;
}

}  // namespace

std::optional<std::string> EncodePng(int w, int h, const std::vector<std::uint32_t>& argb,
                                     bool alpha) {
    // Tested before the casts, which would turn a negative size into a huge one.
    if (w <= 0 || h <= 0) return std::nullopt;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (pixels > kMostPixels || argb.size() != pixels) return std::nullopt;
    std::string png = "\x89PNG\r\n\x1A\n";
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(w));
    PutBigEndian(header, static_cast<std::uint32_t>(h));
    // 8 bits a sample, RGB (2) or RGBA (6), deflate, adaptive filters, no interlace.
    header += {'\x08', alpha ? '\x06' : '\x02', '\0', '\0', '\0'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibCompress(FilteredRows(w, h, argb, alpha)));
    PutChunk(png, "IEND", "");
    return png;
}

bool WritePng(const std::filesystem::path& path, int w, int h,
              const std::vector<std::uint32_t>& argb, bool alpha) {
    const std::optional<std::string> bytes = EncodePng(w, h, argb, alpha);
    // A failed encoding stops here, before the path is touched.
    return bytes && files::WriteOutput(path, *bytes).empty();
}

std::vector<std::uint32_t> FrameColours(
    const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& frame,
    const std::array<std::uint32_t, 16>& palette) {
    std::vector<std::uint32_t> out(frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        // The mask keeps the index within the 16 palette entries, so 17 would show as colour 1.
        out[i] = 0xFF000000U | palette[frame[i] & 15];
    }
    return out;
}

}  // namespace veldoria
