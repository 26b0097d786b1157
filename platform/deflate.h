// Compression for the PNG files the game writes (screenshots, the icon) and
// the files a recording carries: a zlib stream of our own, so every build,
// the WebAssembly one included, packs and unpacks without a library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veldoria {

// The bytes as a zlib stream: a two-byte header, one deflate block with the
// fixed Huffman codes over LZ77 matches (a 32 KiB window), and the Adler-32
// of the bytes.  Any inflater reads it back to the same bytes.
std::string ZlibCompress(std::string_view data);

// The bytes of a zlib stream, whatever blocks a zlib writer chose (stored,
// fixed or dynamic codes), or nothing when the stream is damaged, its
// Adler-32 does not match or it unpacks to more than limit bytes.  Every
// length is checked, so no stream, however damaged, reads or writes out of
// bounds.
std::optional<std::string> ZlibUncompress(std::string_view stream, std::size_t limit);
// The same; tooLarge tells a stream refused for unpacking to more than limit
// bytes (it stops there) from a damaged one.
std::optional<std::string> ZlibUncompress(std::string_view stream, std::size_t limit,
                                          bool& tooLarge);

// The Adler-32 checksum zlib streams end with.
std::uint32_t Adler32(std::string_view data);

}  // namespace veldoria
