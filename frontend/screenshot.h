// Where the window's screenshots (F12) go.
#pragma once

#include <filesystem>
#include <string_view>

namespace veldoria {

// A screenshot name in dir that no file has yet: veldoria-0001.png, -0002 ...
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir);

// True for the names of the pictures and tables the window saves in the
// game's directory: veldoria-0001.png (F12) and veldoria-chronicle-0001.png
// or .csv (the chronicle's chart and table), four digits or more.
bool IsSavedPictureName(std::string_view name);

// Remove what a killed write of one of those left in dir (the temporaries
// of their whole-or-nothing writes, of no running process); how many went.
int RemoveSavedPictureLeftovers(const std::filesystem::path& dir);

}  // namespace veldoria
