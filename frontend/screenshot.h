// Where the window's screenshots (F12) go.
#pragma once

#include <filesystem>

namespace veldoria {

// A screenshot name in dir that no file has yet: veldoria-0001.png, -0002 ...
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir);

}  // namespace veldoria
