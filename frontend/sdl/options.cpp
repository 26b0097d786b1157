/*
 * Reads the command line into Options and lays them over the stored settings. ParseOptions walks
 * the arguments once, with Matches recognising an option in either spelling, TakeValue fetching
 * its value, and SettingOption or PaceOption checking the named choices. One error string runs
 * through them all: the first error ends the walk, and the checks on combinations run only while
 * it is empty. ForThisRun then replaces just those settings that an option named.
 */
#include "frontend/sdl/options.h"

#include <charconv>

#include "frontend/palettes.h"
#include "platform/utf8_path.h"

namespace veldoria::desktop {

namespace {

// "--name=value" gives value; "--name" takes the next argument.  False with
// an error when the value is missing or empty.
bool TakeValue(const std::vector<std::string_view>& args, std::size_t& i, std::string_view name,
               std::string_view& value, std::string& error) {
    const std::string_view arg = args[i];
    // The size is tested first, so the character after the name is read only when there is one.
    // `--dir=` comes this way too and gives an empty value, which is refused below rather than
    // taken from the next argument.
    if (arg.size() > name.size() && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
    } else if (i + 1 < args.size()) {
        // Moves the caller's index on, so the loop does not read the value as an option. The next
        // argument is taken whatever it looks like: `--dir --mute` names a directory called
        // --mute.
        value = args[++i];
    } else {
        value = {};
    }
    if (value.empty()) {
        error = "veldoria: option '" + std::string(name) + "' needs a value";
        return false;
    }
    return true;
}

// The name must be the whole argument or be followed by '=': `--scale` and `--scale=sharp` match,
// `--scaled` does not.
bool Matches(std::string_view arg, std::string_view name) {
    return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                           arg[name.size()] == '=');
}

// The value of one of the settings' options, or an error.
bool SettingOption(std::string_view name, std::string_view value, Options& o, std::string& error) {
    // An unknown name leaves the option unset as well as setting the error.
    if (name == "--scale") {
        o.scale = ScaleModeByName(value);
        if (!o.scale)
            error = "veldoria: unknown scale '" + std::string(value) +
                    "' (choose sharp, integer or nearest)";
    } else if (name == "--palette") {
        if (PaletteByName(value)) {
            o.palette = std::string(value);
        } else {
            error = "veldoria: unknown palette '" + std::string(value) + "' (choose " +
                    PaletteNames() + ")";
        }
    } else if (name == "--volume") {
        int n = -1;
        // The whole value must be a number: `50%` parses as 50 but stops at the percent sign, so
        // end is not the value's end and it is refused. `-1` and `101` parse fully and fail the
        // range instead, while 0 and 100 are both accepted.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec == std::errc{} && end == value.data() + value.size() && n >= 0 && n <= 100) {
            o.volume = n;
        } else {
            error = "veldoria: the volume '" + std::string(value) + "' is not 0 to 100";
        }
    } else {
        // Reached for --keypad alone, because the caller passes only four names here. A new
        // setting needs its own branch above as well as its Matches test in ParseOptions.
        o.keypad = KeypadModeByName(value);
        if (!o.keypad)
            error =
                "veldoria: unknown keypad '" + std::string(value) + "' (choose auto, on or off)";
    }
    // Works as the result only because error is empty on entry, which the loop in ParseOptions
    // ensures.
    return error.empty();
}

bool PaceOption(std::string_view value, Options& o, std::string& error) {
    if (value == "recorded") {
        o.pace = WatchPace::Recorded;
    } else if (value == "fast") {
        o.pace = WatchPace::Fast;
    } else if (value == "instant") {
        o.pace = WatchPace::Instant;
    } else {
        error = "veldoria: unknown pace '" + std::string(value) +
                "' (choose recorded, fast or instant)";
        return false;
    }
    return true;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string_view>& args) {
    ParsedOptions result;
    Options& o = result.options;
    // Kept apart from the pace itself, so that `--pace recorded` without --replay is refused like
    // any other pace.
    bool paced = false;  // --pace given
    // An option given twice takes its last value, as each one simply overwrites the field. After
    // an error the options may be partly filled, so the error has to be looked at first.
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string_view arg = args[i];
        std::string_view value;
        if (arg == "--help" || arg == "-h") {
            // The walk goes on after this, so an unknown option later on the line is still an
            // error even with --help.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--windowed") {
            // False is not the same as unset: it overrides a stored full-screen setting in
            // ForThisRun, where an unset option would leave it alone.
            o.fullscreen = false;
        } else if (Matches(arg, "--scale") || Matches(arg, "--palette") ||
                   Matches(arg, "--volume") || Matches(arg, "--keypad")) {
            // Cuts `--volume=30` to `--volume`; without an '=' the find gives npos and the whole
            // argument is the name. SettingOption compares whole names, so it needs the cut one.
            const std::string_view name = arg.substr(0, arg.find('='));
            if (!TakeValue(args, i, name, value, result.error)) break;
            if (!SettingOption(name, value, o, result.error)) break;
        } else if (Matches(arg, "--dir")) {
            if (!TakeValue(args, i, "--dir", value, result.error)) break;
            o.dir = PathFromUtf8(value);
        } else if (Matches(arg, "--record")) {
            if (!TakeValue(args, i, "--record", value, result.error)) break;
            o.record = PathFromUtf8(value);
        } else if (Matches(arg, "--replay")) {
            if (!TakeValue(args, i, "--replay", value, result.error)) break;
            o.watch = PathFromUtf8(value);
        } else if (Matches(arg, "--pace")) {
            if (!TakeValue(args, i, "--pace", value, result.error)) break;
            if (!PaceOption(value, o, result.error)) break;
            paced = true;
        } else if (arg == "--handover") {
            o.handOver = true;
        } else if (Matches(arg, "--continue")) {
            if (!TakeValue(args, i, "--continue", value, result.error)) break;
            o.continued = PathFromUtf8(value);
        } else if (Matches(arg, "--players")) {
            if (!TakeValue(args, i, "--players", value, result.error)) break;
            // Kept as text; the faction names in it are not checked here.
            o.players = std::string(value);
        } else {
            result.error = "veldoria: unknown option '" + std::string(arg) + "'";
        }
    }
    // Combinations are checked after the walk, so the order of the options does not matter. Each
    // check is skipped once an error is set, so one message is given: --replay with both --record
    // and --players reports only the recording.
    if (result.error.empty() && o.watch && o.record)
        result.error = "veldoria: a recording that is played is not recorded again";
    if (result.error.empty() && paced && !o.watch)
        result.error = "veldoria: --pace is for watching a recording: give it with --replay FILE";
    if (result.error.empty() && o.watch && o.players)
        result.error = "veldoria: a recording that is played names its own players";
    if (result.error.empty() && o.continued && o.watch)
        result.error = "veldoria: a hand-over is continued or watched: give --continue or --replay";
    if (result.error.empty() && o.continued && (o.players || o.handOver))
        result.error =
            "veldoria: a hand-over names its own players and is played by hand-over already";
    if (result.error.empty() && o.handOver && o.watch)
        result.error = "veldoria: a recording that is played is not played by hand-over";
    // Only that a list was given is tested here, not how many factions it names.
    if (result.error.empty() && o.handOver && !o.players)
        result.error = "veldoria: --handover needs --players naming two or more factions";
    // Added once at the end, so each message above, from the helpers too, gets the same last line.
    if (!result.error.empty()) result.error += "\nTry 'veldoria --help' for the options.";
    return result;
}

// Works on its own copy of the settings and returns it, so the caller's settings stay free of this
// run's options. The tests ask whether an option was given, not what it holds, so `--volume=0` and
// --windowed take effect.
Settings ForThisRun(Settings kept, const Options& options) {
    if (options.scale) kept.scale = *options.scale;
    if (options.fullscreen) kept.fullscreen = *options.fullscreen;
    if (options.mute) kept.mute = *options.mute;
    if (options.palette) kept.palette = *options.palette;
    if (options.volume) kept.volume = *options.volume;
    if (options.keypad) kept.keypad = *options.keypad;
    return kept;
}

// The choices and defaults here are plain text, tied to nothing in the parser: a new option,
// scale, palette or pace has to be written in by hand. The parser's own error for an unknown
// palette lists PaletteNames() instead.
std::string UsageText() {
    return "Usage: veldoria [OPTION]...\n"
           "The island of Veldoria: a turn-based conquest game for one player, or for\n"
           "several at one device or from different devices.\n"
           "\n"
           "  --dir DIR          keep the pictures, the saved game, the score table and\n"
           "                     the settings in DIR (default: the player's data directory)\n"
           "  --fullscreen       start in full screen (Alt+Enter or F11 toggles it)\n"
           "  --windowed         start in a window\n"
           "  --scale=MODE       sharp (default): sharp pixels at the 4:3 shape, any size\n"
           "                     integer: whole-number scales only, shape close to 4:3;\n"
           "                     a window below 1280 x 1050 shows the sharp picture\n"
           "                     nearest: one nearest-neighbour step to the 4:3 shape\n"
           "  --palette=NAME     ega (default): the standard colours\n"
           "                     accessible: faction colours told apart with any colour\n"
           "                     vision, white labels in high contrast (F8 switches)\n"
           "  --volume=N         sound volume, 0 to 100 (default 100)\n"
           "  --mute             no sound (F7 switches sound off and on)\n"
           "  --keypad=WHEN      the on-screen keypad: auto (default: once a gamepad,\n"
           "                     touch or a click on the picture is used), on, off\n"
           "                     (F9 shows and hides it)\n"
           "  --record FILE      write every key the game takes, with its clock tick,\n"
           "                     to FILE: veldoria-headless --script FILE replays the\n"
           "                     game exactly\n"
           "  --players LIST     the factions people play at this device, a comma list\n"
           "                     of olympians, calydonians, argonauts and titans that\n"
           "                     names the olympians (default: olympians, alone); the\n"
           "                     others are the computer's.  Each person's turn begins\n"
           "                     with a screen naming the faction, to pass the device on\n"
           "  --handover         with --players: the people play from different devices,\n"
           "                     a turn at a time: at each hand-over screen Enter saves\n"
           "                     the game as a file to send on (in the Downloads folder,\n"
           "                     else the game's directory) and puts its link on the\n"
           "                     clipboard; any other key plays on at this device.\n"
           "                     The game's files are kept apart from yours, in the\n"
           "                     folder GAME-ID of the game's directory\n"
           "  --continue FILE    play on from a hand-over sent from another device: FILE\n"
           "                     is the file saved there, or holds its link (the page's\n"
           "                     #game=... link will do); the game replays at once to\n"
           "                     the next person's turn.  It names its own players\n"
           "  --replay FILE      watch a recording from its first key to its last, in a\n"
           "                     directory of its own: it writes no saved game or score\n"
           "                     (a game sent on, as --continue takes it, is watched\n"
           "                     to where it was sent)\n"
           "  --pace=PACE        with --replay: recorded (default): as it was played;\n"
           "                     fast: four times as fast, at most a second at a prompt;\n"
           "                     instant: straight to its end, saying how far it is\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Settings: full screen, scale, palette, volume, mute, keypad and the window's\n"
           "size are kept in veldoria.conf in the game's directory when changed during\n"
           "play.  Options given here apply to this run only.\n"
           "\n"
           "Keys: Alt+Enter or F11 full screen, F12 screenshot (PNG in the game's\n"
           "directory), F5 and F6 volume down and up, F7 sound off and on, F8 the\n"
           "palette, F9 the keypad, F10 the next scale mode, F4 the chronicle (the\n"
           "game's story: charts, the island turn by turn; the game waits while it is\n"
           "open).  Closing the window ends the game.\n"
           "\n"
           "Mouse and touch: when the game asks for a city, click the city; click a key\n"
           "the game shows (A-P-S-Q-M-O, Y/N, a dialog's numbers, <#>QUIT) to press it;\n"
           "while the game waits for any key, click anywhere on the picture.\n"
           "Resting on a city names it in the title and outlines its neighbours.\n"
           "\n"
           "Gamepad: left stick or d-pad move the pointer; A clicks; B is Esc; Start is\n"
           "Enter; the shoulder buttons jump the pointer to the keypad's previous or\n"
           "next lit key (A then presses it); Back shows or hides the keypad.\n";
}

}  // namespace veldoria::desktop
