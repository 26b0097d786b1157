// The desktop game's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/layout.h"
#include "frontend/settings.h"
#include "frontend/watch_host.h"

namespace veldoria::desktop {

// Display and sound options given on the command line are for this run
// only: they override the kept settings and are never kept.
struct Options {
    std::optional<ScaleMode> scale;
    std::optional<bool> fullscreen;  // --fullscreen or --windowed
    std::optional<bool> mute;
    std::optional<std::string> palette;
    std::optional<int> volume;
    std::optional<KeypadMode> keypad;
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> dir;     // the game's directory, if not the default
    std::optional<std::filesystem::path> record;  // write the keys taken as a key script
    std::optional<std::filesystem::path> watch;   // --replay: watch this recording, not play
    WatchPace pace = WatchPace::Recorded;         // how --replay plays the recording
    // --players: the factions people play, as given (the program checks the
    // list); none: the Olympians alone.
    std::optional<std::string> players;
    // --handover: the game of several people is played from different
    // devices, each turn sent on as a file (needs --players naming two or
    // more factions; the program checks the list).
    bool handOver = false;
    // --continue: the hand-over sent from another device, to play on from.
    std::optional<std::filesystem::path> continued;
};

// The options, or an error message naming what was wrong (the caller prints
// it and exits with status 2).  args leaves out the program name.
struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good
};
ParsedOptions ParseOptions(const std::vector<std::string_view>& args);

// The kept settings with this run's options over them.
Settings ForThisRun(Settings kept, const Options& options);

// The text of --help.
std::string UsageText();

}  // namespace veldoria::desktop
