// Compression for the PNG files the game writes (screenshots, the icon): a
// zlib stream of our own, so every build, the WebAssembly one included,
// writes PNG without a compression library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veldoria {

// The bytes as a zlib stream: a two-byte header, one deflate block with the
// fixed Huffman codes over LZ77 matches (a 32 KiB window), and the Adler-32
// of the bytes.  Any inflater reads it back to the same bytes.
std::string ZlibCompress(std::string_view data);

// The Adler-32 checksum zlib streams end with.
std::uint32_t Adler32(std::string_view data);

}  // namespace veldoria
