#include "tests/support/command.h"

#include <cstdlib>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace veldoria::test {

namespace fs = std::filesystem;

namespace {

// One argument as the shell reads it back unchanged.
std::string Quote(const std::string& text) {
#ifdef _WIN32
    // cmd.exe: double quotes; the tests' own paths and words hold none.
    return "\"" + text + "\"";
#else
    std::string quoted = "'";
    for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
#endif
}

std::string NativePath(const fs::path& path) {
    fs::path native = fs::absolute(path);
    return native.make_preferred().string();
}

}  // namespace

fs::path BuiltProgram(const fs::path& relative) {
    fs::path program = fs::path(VELDORIA_BINARY_DIR) / relative;
#ifdef _WIN32
    program += ".exe";
#endif
    return program;
}

int RunProgram(const fs::path& program, const std::vector<std::string>& arguments,
               const fs::path& out, const fs::path& err) {
    std::string command = Quote(NativePath(program));
    for (const std::string& argument : arguments) command.append(" ").append(Quote(argument));
    if (!out.empty()) command += " >" + Quote(NativePath(out));
    if (!err.empty()) command += " 2>" + Quote(NativePath(err));
#ifdef _WIN32
    // cmd.exe /c drops the first and last quote of a line that starts with
    // one; a further pair keeps the program's own quotes.
    return std::system(("\"" + command + "\"").c_str());
#else
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

}  // namespace veldoria::test
