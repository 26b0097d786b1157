/*
 * Turns the command-line arguments into an Options value or one error text, and holds the help
 * text. ParseOptions walks the arguments from left to right. Plain flags are compared whole, while
 * options with a value are recognised by Matches and then read by TakeValue, which shares the
 * loop's index so that it can step over a separate value. The first error ends the walk.
 */
#include "platform/sdl/options.h"

namespace veldoria::desktop {

namespace {

// "--name=value" gives value; "--name" takes the next argument.  False with
// an error when the value is missing or empty.
bool TakeValue(const std::vector<std::string_view>& args, std::size_t& i, std::string_view name,
               std::string_view& value, std::string& error) {
    const std::string_view arg = args[i];
    // The caller has already accepted args[i] through Matches, so a longer argument has its '='
    // right after the name. For "--scale=integer" the name is 7 long, arg[7] is '=' and the value
    // starts at 8.
    if (arg.size() > name.size() && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
    } else if (i + 1 < args.size()) {
        // Moving the caller's index on keeps the loop from reading the value again as an option.
        // The next argument is taken as it stands, even if it starts with dashes.
        value = args[++i];
    } else {
        value = {};
    }
    // Catches "--dir=", an empty next argument, and "--dir" as the last argument alike.
    if (value.empty()) {
        error = "veldoria: option '" + std::string(name) + "' needs a value";
        return false;
    }
    return true;
}

// True for "--scale" and "--scale=sharp" but not for "--scaled". The length test comes first, so
// the index after the name stays in range.
bool Matches(std::string_view arg, std::string_view name) {
    return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                           arg[name.size()] == '=');
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string_view>& args) {
    ParsedOptions result;
    Options& o = result.options;
    // Later options overwrite earlier ones, so the last of two "--scale" wins. Help and version
    // only set flags, so a wrong option after them is still an error.
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string_view arg = args[i];
        std::string_view value;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (Matches(arg, "--scale")) {
            if (!TakeValue(args, i, "--scale", value, result.error)) break;
            const auto mode = ScaleModeByName(value);
            if (!mode) {
                result.error = "veldoria: unknown scale '" + std::string(value) +
                               "' (choose sharp, integer or nearest)";
                break;
            }
            o.scale = *mode;
        } else if (Matches(arg, "--dir")) {
            if (!TakeValue(args, i, "--dir", value, result.error)) break;
            o.dir = std::filesystem::path(value);
        } else if (Matches(arg, "--record")) {
            if (!TakeValue(args, i, "--record", value, result.error)) break;
            o.record = std::filesystem::path(value);
        } else {
            // Flags match only whole, so "--mute=1" ends here too.
            result.error = "veldoria: unknown option '" + std::string(arg) + "'";
        }
    }
    if (!result.error.empty()) result.error += "\nTry 'veldoria --help' for the options.";
    return result;
}

// The limit of 1280 x 1050 is the 640 x 350 picture at scales 2 and 3, the smallest pair within
// 10% of 4:3 (1280/1050 is about 1.22 against 1.33).
std::string UsageText() {
    return "Usage: veldoria [OPTION]...\n"
           "The island of Veldoria: a turn-based conquest game for one player.\n"
           "\n"
           "  --dir DIR          keep the pictures, the saved game and the score table\n"
           "                     in DIR (default: the player's data directory)\n"
           "  --fullscreen       start in full screen (Alt+Enter or F11 toggles it)\n"
           "  --scale=MODE       sharp (default): sharp pixels at the 4:3 shape, any size\n"
           "                     integer: whole-number scales only, shape close to 4:3;\n"
           "                     a window below 1280 x 1050 shows the sharp picture\n"
           "                     nearest: one nearest-neighbour step to the 4:3 shape\n"
           "  --mute             no sound\n"
           "  --record FILE      write every key the game takes, with its clock tick,\n"
           "                     to FILE: veldoria-headless --script FILE replays the\n"
           "                     game exactly\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Keys: Alt+Enter or F11 full screen, F12 screenshot (PNG in the game's\n"
           "directory).  Closing the window ends the game.\n";
}

}  // namespace veldoria::desktop
