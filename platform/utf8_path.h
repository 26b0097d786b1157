// Paths to and from UTF-8 text.  The desktop game's names arrive as UTF-8
// (SDL's folders, and its command line on Windows); a path made from a plain
// string would read them in Windows' ANSI code page and lose any letter
// outside it.  On other systems both are the bytes as they are.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace veldoria {

inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace veldoria
