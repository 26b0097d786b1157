#include "tests/support/fifo.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace veldoria::test {

FifoReader::FifoReader(std::filesystem::path path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("no FIFO can be made");
    read_ = std::async(std::launch::async, [file = path_] {
        std::string text;
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return text;
        char chunk[4096];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            text.append(chunk, static_cast<std::size_t>(got));
        }
        ::close(fd);
        return text;
    });
}

FifoReader::~FifoReader() {
    if (read_.valid()) Take();
}

std::string FifoReader::Take() {
    // A writer of our own that opens and closes at once: the reader's open
    // returns if it still waits, and its read sees the end either way.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    return read_.get();
}

}  // namespace veldoria::test
#endif
