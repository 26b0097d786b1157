// PCX pictures: the 16-colour, 4-plane form the game's pictures use.
// The reader is a pure function from bytes to pixels on a screen and checks
// every length, whatever the file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/screen.h"

namespace veldoria {

// The largest picture file the game reads.  A full-screen 4-plane picture
// takes 112,000 bytes of pixels; even when every byte needs a run-length
// count before it, header and palette included, it stays under 230,000.
inline constexpr std::size_t kPcxFileLimit = 300 * 1024;

// Result of drawing a picture: 0 drawn, -2 not a PCX picture (first byte is
// not 10, or too short to hold a header).
int DrawPcx(std::span<const std::uint8_t> file, Screen& screen, int x, int y);

// A 640 x 350 picture of colour numbers written as a 4-plane PCX file with 80
// bytes a line, run-length coded, with the standard 16-colour palette in
// the header.
std::vector<std::uint8_t> EncodePcx(std::span<const std::uint8_t> pixels, int width = kScreenWidth,
                                    int height = kScreenHeight);

}  // namespace veldoria
