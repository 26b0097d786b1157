// autoplay --strategy winner|passive|save-load [--clock HH:MM:SS.ss] [--out PREFIX]
//          [--pictures DIR] [--level K] [--armies K] [--eliminated K] [--hash-after N]
//          [--quit-option K] [--at-scoreboard N|Q] [--stop-after-turns N] [--think T]
//          [--max-keys N] [--players LIST] [--passive LIST] [--handover ID]
// Plays one whole game by the strategy in a fresh directory, replays the
// recorded script on the headless runner in another, and checks that both
// end the same.  With --out it writes PREFIX.script, PREFIX.dump (the final
// dump) and PREFIX.sum (the final screen's checksum).  --players plays a
// game of several people, each person's turn by the same plan (--passive:
// the factions of it that only place and pass); the script names them.
// --handover plays that game by hand-over, ID (16 lowercase hex digits) its
// id: the dice follow the game, and the script's head names the id.
// Exit status: 0 done, 1 the replay differs or a file failed, 2 a bad command line.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key_script.h"
#include "platform/temp_dir.h"
#include "session/players_setup.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/player.h"

namespace {

namespace fs = std::filesystem;
using namespace veldoria;
using namespace veldoria::autoplay;

struct Options {
    Plan plan;
    std::string strategy;
    std::string clock = "09:15:00.00";
    std::optional<fs::path> out;
    fs::path pictures = fs::path(VELDORIA_SOURCE_DIR) / "assets";
    Players players;             // --players: who plays; the recording names them
    std::uint64_t handOver = 0;  // --handover: the game's id, 0 for none
};

// A fresh directory under the system's temporary folder, removed at the end.
struct WorkDir {
    WorkDir() { path = MakeTempDirectory("veldoria-autoplay"); }
    ~WorkDir() {
        std::error_code ignored;
        // The path is empty when no directory could be made, and then there is nothing to remove.
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    fs::path path;
};

// The number must fill the whole text: "12x" stops at the x and is refused, as are an empty text,
// a negative number and one too large for an int.
std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Apply one option with its value; false for an unknown option or a bad value.
bool ApplyOption(Options& options, std::string_view name, std::string_view value) {
    Plan& plan = options.plan;
    const std::optional<int> number = Whole(value);
    const char key = value.size() == 1 ? value[0] : 0;
    if (name == "--clock")
        options.clock = value;
    else if (name == "--out")
        options.out = fs::path(value);
    else if (name == "--pictures")
        options.pictures = value;
    else if (name == "--players") {
        std::string why;
        const std::optional<Players> players = ParsePlayers(value, why);
        if (!players) return false;
        options.players = *players;
    } else if (name == "--handover") {
        const std::optional<std::uint64_t> id = ParseHexWord(value);
        if (!id || *id == 0) return false;
        options.handOver = *id;
    } else if (name == "--passive")
        plan.passive = value;
    else if (name == "--level" && key)
        plan.level = key;
    else if (name == "--armies" && key)
        plan.startArmies = key;
    else if (name == "--eliminated" && key)
        plan.eliminated = key;
    else if (name == "--quit-option" && key)
        plan.quitOption = key;
    else if (name == "--at-scoreboard" && key)
        plan.atScoreboard = key;
    else if (name == "--hash-after" && number)
        plan.hashAfterPolls = *number;
    else if (name == "--stop-after-turns" && number)
        plan.stopAfterTurns = *number;
    else if (name == "--think" && number)
        plan.thinkTicks = static_cast<std::uint32_t>(*number);
    else if (name == "--max-keys" && number)
        plan.maxKeys = static_cast<std::uint64_t>(*number);
    else
        return false;
    return true;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i], value = argv[i + 1];
        if (name == "--strategy") {
            const std::optional<Plan> plan = NamedPlan(std::string(value));
            if (!plan) return std::nullopt;
            options.strategy = value;
            options.plan = *plan;
        }
    }
    if (options.strategy.empty() || argc % 2 == 0) return std::nullopt;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i], value = argv[i + 1];
        if (name != "--strategy" && !ApplyOption(options, name, value)) {
            std::cerr << "autoplay: bad option " << name << " " << value << "\n";
            return std::nullopt;
        }
    }
    if (const std::string why = HandOverRefusal(options.players);
        options.handOver != 0 && !why.empty()) {
        std::cerr << "autoplay: --handover: " << why << "\n";
        return std::nullopt;
    }
    return options;
}

// Also false when the file could not be opened, since writing to such a stream leaves it failed.
bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    const std::optional<std::uint32_t> start = options ? ParseClock(options->clock) : std::nullopt;
    if (!options || !start) {
        std::cerr << "usage: autoplay --strategy winner|passive|save-load [--clock HH:MM:SS.ss] "
                     "[--out PREFIX] [--pictures DIR] [plan options]\n";
        return 2;
    }
    WorkDir playDir, replayDir;
    if (!CopyPictures(options->pictures, playDir.path) ||
        !CopyPictures(options->pictures, replayDir.path)) {
        std::cerr << "autoplay: cannot copy the pictures from " << options->pictures << "\n";
        return 1;
    }
    Player player(options->plan);
    const Recording recording = PlayGame(playDir.path, player, options->clock, kDefaultMaxTicks,
                                         options->players, options->handOver);
    const RunResult replay = RunScript(replayDir.path, recording.script);
    const std::string sum = ScreenChecksum(*recording.screen);
    const std::string difference = FirstDifference(recording.dump, replay.dump);
    const std::size_t keys = static_cast<std::size_t>(
        std::count(recording.script.begin(), recording.script.end(), '\n') - 1);
    std::cout << "strategy " << options->strategy << ", clock " << options->clock << ": " << keys
              << " keys, " << player.turns() << " own turns, stopped: "
              << (player.stopReason().empty() ? "game ended" : player.stopReason()) << ", screen "
              << sum << "\n";
    int status = 0;
    if (!recording.error.empty()) {
        std::cerr << "autoplay: the game failed: " << recording.error << "\n";
        status = 1;
    }
    if (!difference.empty() || ScreenChecksum(replay.screen) != sum) {
        std::cerr << "autoplay: the replay differs: "
                  << (difference.empty() ? "the screen" : difference) << "\n";
        status = 1;
    }
    if (options->out) {
        const std::string prefix = options->out->string();
        if (!WriteText(prefix + ".script", recording.script) ||
            !WriteText(prefix + ".dump", recording.dump) ||
            !WriteText(prefix + ".sum", sum + "\n")) {
            std::cerr << "autoplay: cannot write " << prefix << ".*\n";
            status = 1;
        }
    }
    return status;
}
