// The committed pictures, read the way the game reads them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/pcx.h"
#include "platform/screen.h"

namespace veldoria::test {

inline std::filesystem::path AssetPath(const std::string& name) {
    return std::filesystem::path(VELDORIA_SOURCE_DIR) / "assets" / name;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The colour numbers of a committed picture; empty when it cannot be drawn.
inline std::vector<std::uint8_t> CommittedPixels(const std::string& name) {
    Screen screen;
    if (DrawPcx(ReadBytes(AssetPath(name)), screen, 0, 0) != 0) return {};
    return {screen.pixels.begin(), screen.pixels.end()};
}

}  // namespace veldoria::test
