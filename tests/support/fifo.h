// A FIFO made in a test's own folder, with a reader that takes whatever a
// program writes into it, so a test can see what went through.
#pragma once

#include <filesystem>
#include <future>
#include <string>

namespace veldoria::test {

class FifoReader {
  public:
    // Make the FIFO at path and start reading it in the background.
    explicit FifoReader(std::filesystem::path path);
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Everything written into it until its writers closed it.  Call once the
    // program is done: a reader still waiting for a writer is let go, and
    // then gets nothing.
    std::string Take();

  private:
    std::filesystem::path path_;
    std::future<std::string> read_;
};

}  // namespace veldoria::test
