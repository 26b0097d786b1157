// soak --games N [--first-clock HH:MM:SS[.ss]] [--max-turns T] [--pictures DIR]
//      [--stride TICKS] [--no-loop-stop]
// Plays N computer-only games, game i starting STRIDE ticks (default 23,
// about 1.3 seconds) after game i - 1, checks the map at every turn boundary
// and prints a summary.  A game that has not ended after T turn boundaries,
// or whose whole state repeats at full speed, counts as a stalemate.
// Exit status: 0 every invariant held, 1 one broke (or a game stopped before
// its end), 2 a bad command line.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key_script.h"
#include "platform/temp_dir.h"
#include "tools/autoplay/autoplay.h"
#include "tools/soak/soak_check.h"

namespace {

namespace fs = std::filesystem;
using namespace veldoria;

struct Options {
    int games = 0;
    std::uint32_t firstTicks = 0;
    std::uint32_t stride = 23;
    soak::SoakOptions soak;
    fs::path pictures = fs::path(VELDORIA_SOURCE_DIR) / "assets";
};

std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    options.firstTicks = *ParseClock("08:00:00");
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--no-loop-stop") {
            options.soak.stopAtLoop = false;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const std::string_view value = argv[++i];
        const std::optional<int> number = Whole(value);
        if (name == "--games" && number) {
            options.games = *number;
        } else if (name == "--max-turns" && number) {
            options.soak.maxTurns = *number;
        } else if (name == "--stride" && number) {
            options.stride = static_cast<std::uint32_t>(*number);
        } else if (name == "--first-clock" && ParseClock(value)) {
            options.firstTicks = *ParseClock(value);
        } else if (name == "--pictures") {
            options.pictures = value;
        } else {
            return std::nullopt;
        }
    }
    if (options.games < 1) return std::nullopt;
    return options;
}

// A fresh directory under the system's temporary folder, removed at the end.
struct WorkDir {
    WorkDir() { path = MakeTempDirectory("veldoria-soak"); }
    ~WorkDir() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    fs::path path;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: soak --games N [--first-clock HH:MM:SS] [--max-turns T] "
                     "[--pictures DIR] [--stride TICKS] [--no-loop-stop]\n";
        return 2;
    }
    WorkDir dir;
    if (dir.path.empty() || !autoplay::CopyPictures(options->pictures, dir.path)) {
        std::cerr << "soak: cannot copy the pictures from " << options->pictures << "\n";
        return 1;
    }
    soak::Summary summary;
    for (int i = 0; i < options->games; ++i) {
        const std::uint32_t start = static_cast<std::uint32_t>(
            (options->firstTicks + std::uint64_t{options->stride} * i) % kTicksPerDay);
        summary.Add(soak::PlaySoakGame(dir.path, start, options->soak));
    }
    for (const std::string& note : summary.notes) std::cout << note << "\n";
    std::cout << summary.Report();
    return summary.failedGames == 0 ? 0 : 1;
}
