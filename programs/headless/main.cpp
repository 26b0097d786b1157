// veldoria-headless --dir DIR --script FILE [--dump FILE] [--screenshot FILE.png]
//                   [--max-ticks N]
// Runs the game in DIR on the key script and writes the dump (to standard
// output without --dump) and, if asked, the final screen as a PNG.
// Exit status: 0 done, 1 a file could not be read or written or the game
// failed, 2 a bad command line or a malformed script line.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "programs/headless/runner.h"

namespace {

struct Options {
    std::filesystem::path dir;
    std::filesystem::path script;
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> screenshot;
    std::uint64_t maxTicks = veldoria::kDefaultMaxTicks;
};

constexpr const char* kUsage =
    "usage: veldoria-headless --dir DIR --script FILE [--dump FILE] [--screenshot FILE.png] "
    "[--max-ticks N]\n";

// Options from the command line, or nothing after a message on stderr.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    bool haveDir = false, haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "veldoria-headless: " << name << " needs a value\n" << kUsage;
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        if (name == "--dir") {
            options.dir = value;
            haveDir = true;
        } else if (name == "--script") {
            options.script = value;
            haveScript = true;
        } else if (name == "--dump") {
            options.dump = value;
        } else if (name == "--screenshot") {
            options.screenshot = value;
        } else if (name == "--max-ticks") {
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.maxTicks);
            if (error != std::errc() || end != value.data() + value.size()) {
                std::cerr << "veldoria-headless: --max-ticks needs a whole number\n";
                return std::nullopt;
            }
        } else {
            std::cerr << "veldoria-headless: unknown option " << name << "\n" << kUsage;
            return std::nullopt;
        }
    }
    if (!haveDir || !haveScript) {
        std::cerr << "veldoria-headless: --dir and --script are needed\n" << kUsage;
        return std::nullopt;
    }
    return options;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) return 2;
    const std::optional<std::string> script = ReadWhole(options->script);
    if (!script) {
        std::cerr << "veldoria-headless: cannot read " << options->script << "\n";
        return 1;
    }
    veldoria::RunResult result;
    try {
        result = veldoria::RunScript(options->dir, *script, options->maxTicks);
    } catch (const veldoria::ScriptError& error) {
        std::cerr << "veldoria-headless: " << options->script.string() << ": " << error.what()
                  << "\n";
        return 2;
    }
    int status = 0;
    if (!result.startUpProblem.empty())
        std::cerr << "veldoria-headless: " << result.startUpProblem << "\n";
    if (!result.error.empty()) {
        std::cerr << "veldoria-headless: the game stopped: " << result.error << "\n";
        status = 1;
    }
    if (options->dump) {
        std::ofstream out(*options->dump, std::ios::binary);
        out << result.dump;
        if (!out) {
            std::cerr << "veldoria-headless: cannot write " << *options->dump << "\n";
            status = 1;
        }
    } else {
        std::cout << result.dump;
    }
    if (options->screenshot && !veldoria::WriteScreenshot(result.screen, *options->screenshot)) {
        std::cerr << "veldoria-headless: cannot write " << *options->screenshot << "\n";
        status = 1;
    }
    return status;
}
