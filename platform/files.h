// The file system calls the game's files go through: the operating system's
// own calls, one implementation a system (files_posix.cpp, and the Windows
// one beside it).  Input builds FILEEXISTS, reading and whole-or-nothing
// writing of the saved game and the score table on these.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/utf8_path.h"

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

// Where an output the player names goes (a dump, a sound log, a picture, a
// CSV, a recording): the one rule every output of every program follows.
// A link is followed to the name it leads to, and that name is written; the
// link stays.  Nothing there, or a regular file: written whole or not at
// all, as WriteWhole does.  A FIFO or a character device (a terminal,
// /dev/null): written into, as a plain write does; never replaced.  Anything
// else (a folder, a block device, a socket, a loop of links): refused.
enum class OutputKind { File, Stream, Refused };
struct OutputTarget {
    OutputKind kind = OutputKind::Refused;
    std::filesystem::path path;  // the name written: where the links lead
    std::string refusal;         // why it is refused, for a message
};
OutputTarget ResolveOutput(const std::filesystem::path& path);

// Write an output by that rule; "" when it was written, else what went wrong
// (for a message).  A file's temporaries that a killed run left beside it
// are removed first.
std::string WriteOutput(const std::filesystem::path& path, std::string_view content);

// A fault point for tests of what a failed or interrupted write leaves: when
// set, WriteWhole asks it before its rename, and a write it answers true for
// fails as a full disk would (the temporary goes, the target stays).  Empty
// in the programs.
using WriteFault = std::function<bool(const std::filesystem::path& target)>;
void SetWriteFault(WriteFault fault);
// Whether the fault point set makes the write of target fail (WriteWhole's
// question, on every system).
bool WriteFaultHits(const std::filesystem::path& target);

// Delete the file; false when it could not be deleted.
bool Remove(const std::filesystem::path& path);

// Delete the temporary files WriteWhole calls for any of the names in dir
// left behind when the process was killed before its rename: only regular
// files of a name's own pattern, only in dir, and none a running process
// may still be writing.  One look at the directory; returns how many were
// deleted.
int RemoveStaleTemporaries(const std::filesystem::path& dir, const std::vector<std::string>& names);

// The same for every name ours says yes to (the name before ".tmp").
int RemoveStaleTemporaries(const std::filesystem::path& dir,
                           const std::function<bool(std::string_view name)>& ours);

// The same for the one file at path.
inline int RemoveStaleTemporaries(const std::filesystem::path& path) {
    return RemoveStaleTemporaries(path.parent_path(), {Utf8Text(path.filename())});
}

// An exclusive lock on a lock file, so that two games sharing a directory
// update its files one after the other: flock on POSIX systems, LockFileEx on
// Windows.  The lock file is made when missing and never holds anything.  The
// lock is tried until patience has passed; held() says whether it was had.
// Held until the object goes.
class UpdateLock {
  public:
    // Why the lock was not had: another game held it all the while, the
    // lock file is no regular file (a folder, a FIFO, a link), or it cannot
    // be made or opened (a folder the game may not write).
    enum class Failure { None, Held, NotAFile, CannotOpen };
    UpdateLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience);
    ~UpdateLock();
    UpdateLock(UpdateLock&& other) noexcept : handle_(other.handle_), failure_(other.failure_) {
        other.handle_ = kNone;
    }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;
    UpdateLock& operator=(UpdateLock&&) = delete;
    bool held() const { return handle_ != kNone; }
    Failure failure() const { return failure_; }

  private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;  // the open lock file (a descriptor, or a HANDLE)
    Failure failure_ = Failure::None;
};

// A file that grows as a game goes on: each Append adds text at its end at
// once, so a killed game leaves every piece appended so far.  An append that
// fails is cut off again where it can be, and the file takes no more.
class GrowingFile {
  public:
    // Open an existing regular file for adding to its end, or, with stream,
    // a FIFO or a character device for writing into; ok() says whether it
    // opened.
    explicit GrowingFile(const std::filesystem::path& path, bool stream = false);
    ~GrowingFile();
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;
    bool ok() const { return fd_ >= 0; }
    // Add text at the end; false (and the file takes no more) when it failed.
    bool Append(std::string_view text);

  private:
    int fd_ = -1;
    bool stream_ = false;       // nothing can be cut off again
    std::uint64_t length_ = 0;  // what the file holds: what was there plus every append
};

}  // namespace veldoria::files
