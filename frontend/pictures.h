// The pictures the game reads, copied from the install into the player's
// game directory on first start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_names.h"

namespace veldoria {

// The first of the candidate directories that holds any of the pictures.
std::optional<std::filesystem::path> FindPictures(
    const std::vector<std::filesystem::path>& candidates);

// Copy each picture from `from` into `to` unless `to` already has a file of
// that name: a player's own pictures are never overwritten.  Each copy is
// made under a temporary name and renamed, so no half-copied picture is left.
// Returns the names copied.
std::vector<std::string> InstallPictures(const std::filesystem::path& from,
                                         const std::filesystem::path& to);

}  // namespace veldoria
