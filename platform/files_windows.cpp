// The game's files on Windows, through the C runtime's wide-character calls
// so that any folder name works (a player's name in %APPDATA% included).
// Every file is opened in binary mode: text mode would turn the saved
// game's CR LF into CR CR LF.
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/files.h"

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
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(::_getpid()) + "-" + std::to_string(attempt);
        const int fd =
            ::_wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool IsRegularFile(const std::filesystem::path& path) {
    struct _stat64 info {};
    return ::_wstat64(path.c_str(), &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
}

bool CanRead(const std::filesystem::path& path) {
    if (!IsRegularFile(path)) return false;
    const int fd = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return false;
    ::_close(fd);
    return true;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    if (!IsRegularFile(path)) return std::nullopt;
    const int fd = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return std::nullopt;
    std::string content;
    char chunk[8192];
    for (;;) {
        const int got = ::_read(fd, chunk, sizeof chunk);
        if (got < 0) {
            ::_close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(chunk, static_cast<std::size_t>(got));
    }
    ::_close(fd);
    return content;
}

// The temporary file is flushed to the disk (_commit) before it replaces the
// old one.  Windows has no directory sync; std::filesystem::rename replaces
// an existing file, where the C library's rename would refuse and make every
// second save fail.
bool WriteWhole(const std::filesystem::path& target, std::string_view content) {
    std::filesystem::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, content) && ::_commit(fd) == 0;
    ok = (::_close(fd) == 0) && ok;
    std::error_code error;
    if (ok) std::filesystem::rename(temporary, target, error);
    if (!ok || error) {
        ::_wunlink(temporary.c_str());
        return false;
    }
    return true;
}

bool Remove(const std::filesystem::path& path) {
    return ::_wunlink(path.c_str()) == 0;
}

}  // namespace veldoria::files
