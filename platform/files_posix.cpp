/*
 * Reads, replaces, locks and extends the game's files through POSIX system calls, reporting
 * failures as return values or states. Reading goes from a check of the name to a bounded read
 * that checks the opened descriptor again. Replacing goes through a temporary file beside the
 * target, whose name carries the writer's process id, and the cleanup reads that id back to spare
 * files a live process may still be writing. UpdateLock and GrowingFile each own one descriptor,
 * kept only once the opened file has proved to be of the right kind and closed by the destructor.
 * Neither locks by itself when writing: WriteWhole and Append take no lock, so callers that share
 * files must hold an UpdateLock around them.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/temporary_name.h"

namespace veldoria::files {

namespace {

// Write all of data to fd, riding out interrupted and partial writes.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that returns 0 counts as failure too, else the loop could spin without progress.
        if (written <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Create a temporary file beside target that no other file has; -1 when
// none can be made.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary =
            target.parent_path() / TemporaryName(target.filename().string(), ::getpid(), attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another attempt number; any other error, such as a
        // folder that may not be written, would meet the next name as well.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Make the rename itself last through a power cut; a failure here leaves
// the new file in place, so it is not an error.
void SyncDirectory(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which open would reject, so "." stands in for it.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// True when another running process has this id: its temporary file may be
// in the middle of being written.
bool OtherProcessRunning(long pid) {
    // An id equal to our own counts as not running, so a leftover bearing it can be removed.
    if (pid <= 0 || pid == ::getpid()) return false;
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but belongs
    // to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

OutputTarget ResolveOutput(const std::filesystem::path& path) {
    OutputTarget target;
    target.path = path;
    // As many links as the system itself follows before it gives up.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(target.path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                target.refusal = "it cannot be looked at";
                return target;
            }
            // A link that leads to nothing also ends here, with the path already moved on to the
            // name it leads to, so that name is created and the link stays.
            target.kind = OutputKind::File;  // made there
            return target;
        }
        if (S_ISLNK(info.st_mode)) {
            char lead[4096];
            const ssize_t length = ::readlink(target.path.c_str(), lead, sizeof lead);
            // readlink cuts a long target short without an error, so a result that fills the
            // buffer may be incomplete and is refused: 4095 bytes is the longest accepted.
            if (length <= 0 || static_cast<std::size_t>(length) >= sizeof lead) {
                target.refusal = "its link cannot be read";
                return target;
            }
            const std::filesystem::path next(std::string(lead, static_cast<std::size_t>(length)));
            // A relative link counts from the folder holding the link, not the current one: /g/out
            // leading to logs/a gives /g/logs/a.
            target.path = next.is_absolute() ? next : target.path.parent_path() / next;
            continue;
        }
        if (S_ISREG(info.st_mode)) {
            target.kind = OutputKind::File;
        } else if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) {
            target.kind = OutputKind::Stream;
        } else {
            target.refusal = S_ISDIR(info.st_mode)
                                 ? "it is a folder"
                                 : "it is no regular file, FIFO or character device";
        }
        return target;
    }
    target.refusal = "its links lead round in a loop";
    return target;
}

bool IsRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool CanRead(const std::filesystem::path& path) {
    if (!IsRegularFile(path)) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

Entry Probe(const std::filesystem::path& path) {
    struct stat info {};
    // ENOTDIR means a parent in the path is no folder, so nothing can stand under the name.
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Entry::Missing : Entry::Unreadable;
    return S_ISREG(info.st_mode) && CanRead(path) ? Entry::Readable : Entry::Unreadable;
}

ReadResult ReadWhole(const std::filesystem::path& path, std::size_t limit) {
    ReadResult result;
    const Entry entry = Probe(path);
    if (entry != Entry::Readable) {
        result.status = entry == Entry::Missing ? ReadStatus::Missing : ReadStatus::Unreadable;
        return result;
    }
    // Stays the answer for a failed open or read; only reaching the end of the file turns it into
    // Ok.
    result.status = ReadStatus::Unreadable;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return result;
    struct stat info {};
    // The name may have changed hands since Probe, so the opened file itself is checked;
    // O_NONBLOCK keeps the open from waiting on a FIFO.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return result;
    }
    char chunk[8192];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        if (got == 0) {
            result.status = ReadStatus::Ok;
            break;
        }
        // Tested before appending, so content never exceeds limit. With a limit of 10000, chunks
        // of 8192 and 1808 bytes pass, while 8192 and 1809 give TooLarge.
        if (result.content.size() + static_cast<std::size_t>(got) > limit) {
            result.status = ReadStatus::TooLarge;
            break;
        }
        result.content.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (result.status != ReadStatus::Ok) result.content.clear();
    return result;
}

std::optional<unsigned> Permissions(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<unsigned>(info.st_mode & 0777);
}

bool WriteWhole(const std::filesystem::path& target, std::string_view content,
                std::optional<unsigned> mode) {
    if (!mode) mode = Permissions(target);
    std::filesystem::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) return false;
    // The umask trims the mode given to open but not fchmod, so the bits arrive exactly, plus
    // owner read and write: 0444 becomes 0644.
    bool ok = !mode || ::fchmod(fd, static_cast<mode_t>((*mode & 0777) | 0600)) == 0;
    // Flushed before the rename, or a power cut could leave the new name on a file whose data
    // never reached the disk.
    ok = ok && WriteAll(fd, content) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && !WriteFaultHits(target);
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(target.parent_path());
    return true;
}

bool Remove(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) == 0;
}

int RemoveStaleTemporaries(const std::filesystem::path& dir,
                           const std::vector<std::string>& names) {
    return RemoveStaleTemporaries(dir, [&names](std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    });
}

int RemoveStaleTemporaries(const std::filesystem::path& dir,
                           const std::function<bool(std::string_view name)>& ours) {
    DIR* listing = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!listing) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        const auto temporary = TemporaryTarget(name);
        if (!temporary || !ours(temporary->target) || OtherProcessRunning(temporary->pid)) continue;
        const std::filesystem::path leftover = dir / name;
        struct stat info {};
        // lstat looks at the entry itself, so a link with a matching name is left alone.
        if (::lstat(leftover.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(leftover.c_str()) == 0) ++removed;
    }
    ::closedir(listing);
    return removed;
}

UpdateLock::UpdateLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience) {
    // Never through a link, never blocking on a FIFO someone put there.
    const int fd =
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        failure_ = errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == EMLINK
                       ? Failure::NotAFile
                       : Failure::CannotOpen;
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure_ = Failure::NotAFile;
        ::close(fd);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // Tried before the clock is looked at, so a patience of zero still gets one attempt.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            handle_ = fd;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
            failure_ = Failure::Held;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fd);
}

UpdateLock::~UpdateLock() {
    if (held()) ::close(static_cast<int>(handle_));  // closing the file lets the lock go
}

GrowingFile::GrowingFile(const std::filesystem::path& path, bool stream) : stream_(stream) {
    // A FIFO is opened as a plain write opens it: it waits for a reader.
    const int fd =
        stream ? ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC)
               : ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    const bool fits =
        ::fstat(fd, &info) == 0 &&
        (stream ? S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) : S_ISREG(info.st_mode));
    if (!fits) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    if (stream) return;
    // The starting size is counted in, so cutting off a failed append never removes what was there
    // before.
    length_ = static_cast<std::uint64_t>(info.st_size);
}

GrowingFile::~GrowingFile() {
    if (ok()) ::close(fd_);
}

bool GrowingFile::Append(std::string_view text) {
    // If 7 of 20 bytes reach a 100-byte file before an error, it is cut from 107 back to 100, and
    // every later call returns false here.
    if (!ok()) return false;
    if (WriteAll(fd_, text)) {
        length_ += text.size();
        return true;
    }
    // Part of the text may have reached the file: cut it off, so the file
    // ends with the last whole piece.  Should even that fail, the file is
    // written whole again at the end of the game.  A stream keeps what it
    // was given.
    if (!stream_ && ::ftruncate(fd_, static_cast<off_t>(length_)) != 0) length_ = 0;
    ::close(fd_);
    fd_ = -1;
    return false;
}

}  // namespace veldoria::files
