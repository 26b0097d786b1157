// veldoria-headless --dir DIR --script FILE [--dump FILE] [--screenshot FILE.png]
//                   [--max-ticks N] [--max-still-polls N] [--sound-log FILE]
//                   [--chronicle FILE.csv] [--players LIST]
// Runs the game in DIR on the key script and writes the dump (to standard
// output without --dump) and, if asked, the final screen as a PNG.
// Exit status: 0 done (also for --help and --version), 1 a file could not be
// read or written, the game failed, or a hand-over (a script with a `next`
// line) does not stand at its next person's turn where it ends, 2 a bad
// command line, a malformed script line, a players list refused (or
// differing from the script's) or a handover line for a game of one person,
// 3 the game was stopped by the bound on looks at the keyboard with the
// clock standing still (a game that does not end; the dump and the
// screenshot are written all the same).
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "game/players.h"
#include "platform/files.h"
#include "session/chronicler.h"
#include "session/hand_over_link.h"
#include "session/runner.h"

namespace {

// The exit status of a run the bound stopped before the game ended.
constexpr int kStoppedStatus = 3;

struct Options {
    std::filesystem::path dir;
    std::filesystem::path script;
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> soundLog;
    std::optional<std::filesystem::path> chronicle;
    std::optional<std::string> players;  // --players as given
    std::uint64_t maxTicks = veldoria::kDefaultMaxTicks;
    bool maxTicksGiven = false;
    std::uint64_t maxStillPolls = veldoria::kDefaultMaxStillPolls;
    bool done = false;  // --help or --version answered
};

constexpr const char* kUsage =
    "usage: veldoria-headless --dir DIR --script FILE [--dump FILE] [--screenshot FILE.png] "
    "[--max-ticks N] [--max-still-polls N] [--sound-log FILE] "
    "[--chronicle FILE.csv] [--players LIST]\n";

constexpr const char* kHelp =
    "Runs Veldoria on a key script without a window and writes a dump of the game.\n"
    "  --dir DIR             the game's directory: the three pictures, the game's files\n"
    "  --script FILE         the key script (at most 4 MiB), or a hand-over's link\n"
    "                        (#game=DATA, a page address before it, or DATA alone)\n"
    "  --dump FILE           write the dump there instead of to standard output\n"
    "  --screenshot FILE     write the final screen as a PNG\n"
    "  --max-ticks N         stop after N ticks of game time (default 1000000; for a\n"
    "                        hand-over, 60 days of it)\n"
    "  --max-still-polls N   stop, with status 3, after N looks at the keyboard in a row\n"
    "                        while the clock stands still (default 200000; 0: no bound)\n"
    "  --sound-log FILE      write a line for every tone and beep: tick, hertz, length\n"
    "  --chronicle FILE      write the game's record as CSV, one row per faction turn\n"
    "  --players LIST        the factions people play, comma-separated, from olympians,\n"
    "                        calydonians, argonauts and titans; olympians always play\n"
    "                        (default: olympians).  A script's `players` line names them\n"
    "                        too; when both are given they must agree.  A script's\n"
    "                        `handover` line plays the game by hand-over: its dice\n"
    "                        follow the game, never the clock\n"
    "  --help, --version     print this text or the version, and exit\n"
    "See HACKING.md for the script and the dump.\n";

// A whole number option's value into count; false after a message.
bool ParseCount(std::string_view name, std::string_view value, std::uint64_t& count) {
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (error == std::errc() && end == value.data() + value.size()) return true;
    std::cerr << "veldoria-headless: " << name << " needs a whole number\n";
    return false;
}

// Options from the command line, or nothing after a message on stderr.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    bool haveDir = false, haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "--version") {
            std::cout << (name == "--help" ? std::string(kUsage) + kHelp
                                           : "veldoria-headless " VELDORIA_VERSION "\n");
            options.done = true;
            return options;
        }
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
        } else if (name == "--sound-log") {
            options.soundLog = value;
        } else if (name == "--chronicle") {
            options.chronicle = value;
        } else if (name == "--players") {
            std::string why;
            if (!veldoria::ParsePlayers(value, why)) {
                std::cerr << "veldoria-headless: --players: " << why << "\n";
                return std::nullopt;
            }
            options.players = std::string(value);
        } else if (name == "--max-ticks") {
            if (!ParseCount(name, value, options.maxTicks)) return std::nullopt;
            options.maxTicksGiven = true;
        } else if (name == "--max-still-polls") {
            if (!ParseCount(name, value, options.maxStillPolls)) return std::nullopt;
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

// The script's text (a hand-over's link unpacked), or nothing after a
// message on stderr.
std::optional<std::string> ReadScript(const std::filesystem::path& file) {
    veldoria::files::ReadResult read = veldoria::files::ReadWhole(file, veldoria::kScriptLimit);
    using veldoria::files::ReadStatus;
    if (read.status == ReadStatus::Ok) {
        std::string why;
        std::optional<std::string> script = veldoria::ScriptOfSent(read.content, why);
        if (!script) std::cerr << "veldoria-headless: cannot read " << file << ": " << why << "\n";
        return script;
    }
    std::cerr << "veldoria-headless: cannot read " << file;
    if (read.status == ReadStatus::Missing) std::cerr << ": no such file\n";
    if (read.status == ReadStatus::Unreadable) std::cerr << ": not a file that can be read\n";
    if (read.status == ReadStatus::TooLarge) std::cerr << ": larger than 4 MiB\n";
    return std::nullopt;
}

// The record kept of the game in the folder it plays in, made at the game's
// first phase: a recording that carries its files plays in a scratch folder
// of its own (session/carried.h), whose record is the one a load reads.
class RecordOfPlayFolder final : public veldoria::ForwardingObserver {
  public:
    veldoria::Chronicle record() const {
        return chronicler_ ? chronicler_->record() : veldoria::Chronicle{};
    }

  private:
    // Every call of the rules goes on to the record.
    veldoria::GameObserver& Next(const veldoria::Game& game) override {
        if (!chronicler_)
            chronicler_.emplace(game.input.PathOf(veldoria::kSaveFileName).parent_path(),
                                veldoria::Chronicler::Writes::AtOnce);
        return *chronicler_;
    }
    std::optional<veldoria::Chronicler> chronicler_;
};

// The bound on game time: --max-ticks, or, without it, the default; a
// hand-over's game may have gone on for days of its players' pauses.
std::uint64_t MaxTicks(const Options& options, std::string_view script) {
    if (options.maxTicksGiven) return options.maxTicks;
    try {
        if (veldoria::NextFactionOf(veldoria::ParseScript(script)) != 0)
            return veldoria::kHandOverTickBound;
    } catch (const veldoria::ScriptError&) {
        // The run refuses the script with its message.
    }
    return options.maxTicks;
}

int RunOnScript(const Options& options) {
    const std::optional<std::string> script = ReadScript(options.script);
    if (!script) return 1;
    veldoria::RunResult result;
    RecordOfPlayFolder chronicler;
    try {
        result = veldoria::RunScript(options.dir, *script, MaxTicks(options, *script),
                                     options.soundLog.has_value(), options.maxStillPolls,
                                     options.chronicle ? &chronicler : nullptr, options.players);
    } catch (const veldoria::ScriptError& error) {
        std::cerr << "veldoria-headless: " << options.script.string() << ": " << error.what()
                  << "\n";
        return 2;
    } catch (const veldoria::PlayersRefused& refused) {
        std::cerr << "veldoria-headless: " << options.script.string() << ": " << refused.what()
                  << "\n";
        return 2;
    }
    int status = 0;
    if (!result.startUpProblem.empty())
        std::cerr << "veldoria-headless: " << result.startUpProblem << "\n";
    for (const std::string& problem : result.fileProblems)
        std::cerr << "veldoria-headless: " << problem << "\n";
    if (!result.error.empty()) {
        std::cerr << "veldoria-headless: the game stopped: " << result.error << "\n";
        status = 1;
    }
    if (!result.handOver.empty()) {
        std::cerr << "veldoria-headless: " << options.script.string() << ": " << result.handOver
                  << "\n";
        status = 1;
    }
    if (!result.stopped.empty()) {
        std::cerr << "veldoria-headless: " << result.stopped << "\n";
        status = kStoppedStatus;
    }
    // Every output by the one rule of the game's outputs (files.h).
    const auto write = [&status](const std::optional<std::filesystem::path>& file,
                                 std::string_view content) {
        if (!file) return;
        std::string problem = veldoria::files::WriteOutput(*file, content);
        // A file that reads back shorter than what was written is no
        // output, whatever the host's calls said.
        std::error_code error;
        if (problem.empty() && std::filesystem::is_regular_file(*file, error) &&
            std::filesystem::file_size(*file, error) != content.size())
            problem = "the file written is not whole";
        if (problem.empty()) return;
        std::cerr << "veldoria-headless: cannot write " << *file << ": " << problem << "\n";
        status = 1;
    };
    if (options.dump) {
        write(options.dump, result.dump);
    } else if (!(std::cout << result.dump << std::flush)) {
        std::cerr << "veldoria-headless: cannot write the dump to standard output\n";
        status = 1;
    }
    if (options.soundLog) write(options.soundLog, result.soundLog);
    if (options.chronicle) write(options.chronicle, ChronicleCsv(chronicler.record()));
    if (options.screenshot) {
        const std::optional<std::string> png = veldoria::ScreenshotPng(result.screen);
        if (png) {
            write(options.screenshot, *png);
        } else {
            std::cerr << "veldoria-headless: cannot write " << *options.screenshot << "\n";
            status = 1;
        }
    }
    return status;
}

// An output the rule refuses (a folder, a socket) is refused before the
// game runs, as a bad command line: false after a message.
bool OutputsCanBeWritten(const Options& options) {
    for (const auto* file :
         {&options.dump, &options.screenshot, &options.soundLog, &options.chronicle}) {
        if (!*file) continue;
        const veldoria::files::OutputTarget target = veldoria::files::ResolveOutput(**file);
        if (target.kind != veldoria::files::OutputKind::Refused) continue;
        std::cerr << "veldoria-headless: cannot write " << **file << ": " << target.refusal << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Every failure ends in a message and status 1, never in an escape
    // from main.
    try {
        const std::optional<Options> options = ParseOptions(argc, argv);
        if (!options) return 2;
        if (options->done) return 0;
        if (!OutputsCanBeWritten(*options)) return 2;
        return RunOnScript(*options);
    } catch (const std::exception& failure) {
        std::cerr << "veldoria-headless: " << failure.what() << "\n";
    } catch (...) {
        std::cerr << "veldoria-headless: unexpected failure\n";
    }
    return 1;
}
