// A fresh, empty directory under the system's temporary folder, for the
// tools, tests and benchmarks that play games in a scratch directory.
#pragma once

#include <filesystem>
#include <string_view>

namespace veldoria {

// Makes a directory named stem and a random suffix that did not exist
// before, readable only by its owner where the system has such rights;
// empty when none can be made.
std::filesystem::path MakeTempDirectory(std::string_view stem);

}  // namespace veldoria
