// The game's files on Windows, through the C runtime's wide-character calls
// so that any folder name works (a player's name in %APPDATA% included).
// Every file is opened in binary mode: text mode would turn the saved
// game's CR LF into CR CR LF.  Windows has only one permission bit, "read
// only"; the game's files are always left writable.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/files.h"
#include "platform/temporary_name.h"
#include "platform/utf8_path.h"

namespace veldoria::files {

namespace {

// Write all of data to fd, in pieces the C runtime's int count can hold.
bool WriteAll(int fd, std::string_view data) {
    constexpr std::size_t kPiece = 1 << 20;
    while (!data.empty()) {
        const unsigned piece = static_cast<unsigned>(std::min(data.size(), kPiece));
        const int written = ::_write(fd, data.data(), piece);
        if (written <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Create a temporary file beside target that no other file has; -1 when
// none can be made.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    const long pid = static_cast<long>(::GetCurrentProcessId());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() /
                    PathFromUtf8(TemporaryName(Utf8Text(target.filename()), pid, attempt));
        const int fd =
            ::_wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool Stat(const std::filesystem::path& path, struct _stat64& info) {
    return ::_wstat64(path.c_str(), &info) == 0;
}

// True when another running process has this id: its temporary file may be
// in the middle of being written.
bool OtherProcessRunning(long pid) {
    if (pid <= 0 || static_cast<DWORD>(pid) == ::GetCurrentProcessId()) return false;
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) return ::GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}

// Move temporary over target.  std::filesystem::rename replaces an existing
// file, where the C library's rename refuses and would make every second
// save fail; a read-only target is made writable for the move and is read
// only again if the move fails.
bool Replace(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    struct _stat64 info {};
    const bool readOnly = Stat(target, info) && (info.st_mode & _S_IWRITE) == 0;
    if (readOnly && ::_wchmod(target.c_str(), _S_IREAD | _S_IWRITE) != 0) return false;
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error && readOnly) ::_wchmod(target.c_str(), _S_IREAD);
    return !error;
}

// True when the name opens as something other than a file on a disk: a
// device (NUL, CON, COM1) or a named pipe.
bool IsStream(const std::filesystem::path& path) {
    const HANDLE handle =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const DWORD type = ::GetFileType(handle);
    ::CloseHandle(handle);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

}  // namespace

OutputTarget ResolveOutput(const std::filesystem::path& path) {
    OutputTarget target;
    target.path = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        const auto status = std::filesystem::symlink_status(target.path, error);
        if (status.type() == std::filesystem::file_type::symlink) {
            const std::filesystem::path next = std::filesystem::read_symlink(target.path, error);
            if (error) {
                target.refusal = "its link cannot be read";
                return target;
            }
            target.path = next.is_absolute() ? next : target.path.parent_path() / next;
            continue;
        }
        if (status.type() == std::filesystem::file_type::directory) {
            target.refusal = "it is a folder";
        } else if (IsStream(target.path)) {
            target.kind = OutputKind::Stream;
        } else if (status.type() == std::filesystem::file_type::regular ||
                   status.type() == std::filesystem::file_type::not_found) {
            target.kind = OutputKind::File;
        } else {
            target.refusal = "it is no regular file or device";
        }
        return target;
    }
    target.refusal = "its links lead round in a loop";
    return target;
}

bool IsRegularFile(const std::filesystem::path& path) {
    struct _stat64 info {};
    return Stat(path, info) && (info.st_mode & _S_IFMT) == _S_IFREG;
}

bool CanRead(const std::filesystem::path& path) {
    if (!IsRegularFile(path)) return false;
    const int fd = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return false;
    ::_close(fd);
    return true;
}

Entry Probe(const std::filesystem::path& path) {
    struct _stat64 info {};
    if (!Stat(path, info)) return errno == ENOENT ? Entry::Missing : Entry::Unreadable;
    return (info.st_mode & _S_IFMT) == _S_IFREG && CanRead(path) ? Entry::Readable
                                                                 : Entry::Unreadable;
}

ReadResult ReadWhole(const std::filesystem::path& path, std::size_t limit) {
    ReadResult result;
    const Entry entry = Probe(path);
    if (entry != Entry::Readable) {
        result.status = entry == Entry::Missing ? ReadStatus::Missing : ReadStatus::Unreadable;
        return result;
    }
    result.status = ReadStatus::Unreadable;
    const int fd = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return result;
    char chunk[8192];
    for (;;) {
        const int got = ::_read(fd, chunk, sizeof chunk);
        if (got < 0) break;
        if (got == 0) {
            result.status = ReadStatus::Ok;
            break;
        }
        if (result.content.size() + static_cast<std::size_t>(got) > limit) {
            result.status = ReadStatus::TooLarge;
            break;
        }
        result.content.append(chunk, static_cast<std::size_t>(got));
    }
    ::_close(fd);
    if (result.status != ReadStatus::Ok) result.content.clear();
    return result;
}

std::optional<unsigned> Permissions(const std::filesystem::path& path) {
    struct _stat64 info {};
    if (!Stat(path, info) || (info.st_mode & _S_IFMT) != _S_IFREG) return std::nullopt;
    return static_cast<unsigned>(info.st_mode & 0777);
}

// The temporary file is flushed to the disk (_commit) before it replaces the
// old one; Windows has no directory sync.  The new file is always writable,
// whatever mode asks: the one bit Windows keeps is "read only".
bool WriteWhole(const std::filesystem::path& target, std::string_view content,
                std::optional<unsigned> /*mode*/) {
    std::filesystem::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, content) && ::_commit(fd) == 0;
    ok = (::_close(fd) == 0) && ok;
    ok = ok && !WriteFaultHits(target);
    ok = ok && Replace(temporary, target);
    if (!ok) {
        ::_wunlink(temporary.c_str());
        return false;
    }
    return true;
}

bool Remove(const std::filesystem::path& path) {
    return ::_wunlink(path.c_str()) == 0;
}

int RemoveStaleTemporaries(const std::filesystem::path& where,
                           const std::vector<std::string>& names) {
    return RemoveStaleTemporaries(where, [&names](std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    });
}

int RemoveStaleTemporaries(const std::filesystem::path& where,
                           const std::function<bool(std::string_view name)>& ours) {
    const std::filesystem::path dir = where.empty() ? "." : where;
    std::error_code error;
    std::filesystem::directory_iterator listing(dir, error);
    if (error) return 0;
    int removed = 0;
    // Names as UTF-8, which any name converts to (a name outside the ANSI
    // code page would make a plain string throw).
    for (; listing != std::filesystem::directory_iterator(); listing.increment(error)) {
        if (error) break;
        const std::filesystem::directory_entry& entry = *listing;
        const std::string name = Utf8Text(entry.path().filename());
        const auto temporary = TemporaryTarget(name);
        if (!temporary || !ours(temporary->target) || OtherProcessRunning(temporary->pid)) continue;
        std::error_code ignored;
        if (entry.is_symlink(ignored) || !entry.is_regular_file(ignored)) continue;
        if (Remove(entry.path())) ++removed;
    }
    return removed;
}

UpdateLock::UpdateLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience) {
    const HANDLE file = ::CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::error_code error;
        failure_ = std::filesystem::is_directory(lockFile, error) ? Failure::NotAFile
                                                                  : Failure::CannotOpen;
        return;
    }
    if (::GetFileType(file) != FILE_TYPE_DISK || !IsRegularFile(lockFile)) {
        failure_ = Failure::NotAFile;
        ::CloseHandle(file);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        OVERLAPPED start{};  // the lock covers the file's first byte
        if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &start)) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            return;
        }
        if (std::chrono::steady_clock::now() >= until) {
            failure_ = Failure::Held;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::CloseHandle(file);
}

UpdateLock::~UpdateLock() {
    if (held()) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));  // the lock goes with it
}

GrowingFile::GrowingFile(const std::filesystem::path& path, bool stream) : stream_(stream) {
    if (stream ? !IsStream(path) : !IsRegularFile(path)) return;
    const int fd =
        ::_wopen(path.c_str(), _O_WRONLY | (stream ? 0 : _O_APPEND) | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return;
    fd_ = fd;
    if (stream) return;
    const long long size = ::_lseeki64(fd, 0, SEEK_END);
    length_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

GrowingFile::~GrowingFile() {
    if (ok()) ::_close(fd_);
}

bool GrowingFile::Append(std::string_view text) {
    if (!ok()) return false;
    if (WriteAll(fd_, text)) {
        length_ += text.size();
        return true;
    }
    // Cut off what part of the text reached the file; a stream keeps it.
    if (!stream_) (void)::_chsize_s(fd_, static_cast<long long>(length_));
    ::_close(fd_);
    fd_ = -1;
    return false;
}

}  // namespace veldoria::files
