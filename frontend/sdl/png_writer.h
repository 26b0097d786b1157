// Screenshots and the icon as PNG files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace veldoria::desktop {

// w x h pixels of 0xAARRGGBB (row by row) as the bytes of an RGBA PNG, or
// of an RGB one when alpha is false; nothing when they cannot be encoded.
std::optional<std::string> EncodePng(int w, int h, const std::vector<std::uint32_t>& argb,
                                     bool alpha);

// The same written to a file, whole or not at all.  False when the file
// cannot be written; a failed write leaves no file behind.
bool WritePng(const std::filesystem::path& path, int w, int h,
              const std::vector<std::uint32_t>& argb, bool alpha);

// The colour numbers of a frame in a palette (0xRRGGBB, the EGA one unless
// another is given), opaque, as 0xAARRGGBB.
std::vector<std::uint32_t> FrameColours(
    const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& frame,
    const std::array<std::uint32_t, 16>& palette = kEgaPalette);

// A screenshot name in dir that no file has yet: veldoria-0001.png, -0002 ...
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir);

}  // namespace veldoria::desktop
