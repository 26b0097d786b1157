// The file system calls the game's files go through: the operating system's
// own calls, one implementation a system (files_posix.cpp, and the Windows
// one beside it).  Input builds FILEEXISTS, reading and whole-or-nothing
// writing of the saved game and the score table on these.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veldoria::files {

// True when path names a regular file (through a symbolic link).
bool IsRegularFile(const std::filesystem::path& path);

// True when path is a regular file that opens for reading.
bool CanRead(const std::filesystem::path& path);

// The whole of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadWhole(const std::filesystem::path& path);

// Write the file whole or not at all: a temporary file in the same directory,
// flushed, renamed over the old one.  False on any failure, and then the old
// file is as it was.
bool WriteWhole(const std::filesystem::path& path, std::string_view content);

// Delete the file; false when it could not be deleted.
bool Remove(const std::filesystem::path& path);

}  // namespace veldoria::files
