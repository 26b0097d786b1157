// Running the project's own programs from a test: the program's path in the
// build tree, and a command line of separate arguments quoted for the
// system's command shell (sh, or cmd.exe on Windows).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace veldoria::test {

// A program built in the build tree, by its path there without the
// system's program suffix (".exe" on Windows).
std::filesystem::path BuiltProgram(const std::filesystem::path& relative);

// Runs program with the arguments, its standard output and standard error
// going to the files named (none when empty).  The exit status, or -1 when
// the program did not end by exiting.
int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& out = {}, const std::filesystem::path& err = {});

}  // namespace veldoria::test
