// The file system calls the game's files go through: the operating system's
// own calls, one implementation a system (files_posix.cpp, and the Windows
// one beside it).  Input builds FILEEXISTS, reading and whole-or-nothing
// writing of the saved game and the score table on these.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veldoria::files {

// True when path names a regular file (through a symbolic link).
bool IsRegularFile(const std::filesystem::path& path);

// True when path is a regular file that opens for reading.
bool CanRead(const std::filesystem::path& path);

// What stands under a name.  Missing: nothing, or a link that leads to
// nothing.  Readable: a regular file (through links) that opens for reading.
// Unreadable: anything else (a file we may not open, a directory, a loop of
// links), which the game must leave exactly as it is.
enum class Entry { Missing, Readable, Unreadable };
Entry Probe(const std::filesystem::path& path);

// How a read ended.  TooLarge: the file holds more than the limit; its
// bytes are not kept.
enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string content;  // the whole file when status is Ok, else empty
};

// The whole of a regular file of at most limit bytes.  Never holds more than
// limit + 1 bytes in memory, whatever the file's size.
ReadResult ReadWhole(const std::filesystem::path& path, std::size_t limit);

// The permission bits of the file at path (through links); nothing when
// there is no such file.
std::optional<unsigned> Permissions(const std::filesystem::path& path);

// Write the file whole or not at all: a temporary file in the same directory,
// flushed, renamed over the old one.  False on any failure, and then the old
// file is as it was.  The new file gets mode when given, else the
// permissions of the file it replaces, else the default for new files;
// always with reading and writing for its owner, so the game can read back
// what it wrote.  A link under the name is replaced by the new file, never
// written through.
bool WriteWhole(const std::filesystem::path& path, std::string_view content,
                std::optional<unsigned> mode = std::nullopt);

// Delete the file; false when it could not be deleted.
bool Remove(const std::filesystem::path& path);

// Delete the temporary files a WriteWhole of path left behind when the
// process was killed before its rename: only regular files of its own name
// pattern, only in path's directory, and none a running process may still
// be writing.  Returns how many were deleted.
int RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace veldoria::files
