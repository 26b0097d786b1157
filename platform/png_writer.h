// PNG files of the game's pictures: the window's screenshots, the headless
// runner's, and the icon.  Written by our own encoder (platform/deflate), so
// every build writes them, WebAssembly included.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace veldoria {

// w x h pixels of 0xAARRGGBB (row by row) as the bytes of an RGBA PNG, or
// of an RGB one when alpha is false; nothing when they cannot be encoded
// (no pixels, a count that is not w x h, or more than 64 Mi pixels).
std::optional<std::string> EncodePng(int w, int h, const std::vector<std::uint32_t>& argb,
                                     bool alpha);

// The same written to a file by the rule of the game's outputs (files.h):
// whole or not at all, or into a FIFO or a device.  False when it cannot be
// written; a failed write leaves no file behind.
bool WritePng(const std::filesystem::path& path, int w, int h,
              const std::vector<std::uint32_t>& argb, bool alpha);

// The colour numbers of a frame in a palette (0xRRGGBB, the EGA one unless
// another is given), opaque, as 0xAARRGGBB.
std::vector<std::uint32_t> FrameColours(
    const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& frame,
    const std::array<std::uint32_t, 16>& palette = kEgaPalette);

}  // namespace veldoria
