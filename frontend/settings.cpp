#include "frontend/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <utility>

#include "frontend/palettes.h"
#include "platform/files.h"

namespace veldoria {

namespace {

// The file's first line, and the line above what the game keeps of the
// player's text; both are the game's own and are not kept again.
constexpr std::string_view kTitleLine = "# Veldoria's settings, kept between games.";
// ParseSettings knows this line by its exact text. With new wording, the line in files already
// written would count as a player's comment and be kept.
constexpr std::string_view kKeptLine =
    "# Kept from before: the player's comments and the lines the game did not understand";

// The carriage return counts as blank so that files with Windows line ends parse alike. The result
// is a view into the caller's text and lives no longer than it.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<bool> YesNo(std::string_view value) {
    if (value == "yes") return true;
    if (value == "no") return false;
    return std::nullopt;
}

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "80x" is refused by the check on end. An empty text, a leading plus sign and a number too large
// for an int are refused too.
std::optional<int> WholeNumber(std::string_view value, int low, int high) {
    int n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc{} || end != value.data() + value.size() || n < low || n > high) {
        return std::nullopt;
    }
    return n;
}

// Set one setting from its text; an empty string when it was good, else
// what the value should have been.
std::string Apply(Settings& s, std::string_view key, std::string_view value) {
    if (key == "scale") {
        const auto mode = ScaleModeByName(value);
        if (!mode) return "sharp, integer or nearest";
        s.scale = *mode;
    } else if (key == "fullscreen" || key == "mute" || key == "gamepad") {
        const auto on = YesNo(value);
        if (!on) return "yes or no";
        (key == "mute" ? s.mute : key == "gamepad" ? s.gamepad : s.fullscreen) = *on;
    } else if (key == "palette") {
        // The list of names is the answer here, so the complaint shows the player what can be
        // chosen.
        if (!PaletteByName(value)) return PaletteNames();
        s.palette = std::string(value);
    } else if (key == "volume") {
        const auto n = WholeNumber(value, 0, 100);
        if (!n) return "a whole number from 0 to 100";
        s.volume = *n;
    } else if (key == "keypad") {
        const auto mode = KeypadModeByName(value);
        if (!mode) return "auto, on or off";
        s.keypad = *mode;
    } else if (key == "width" || key == "height") {
        // A size is a wish: one out of range is brought into it, as the
        // window would be.
        const bool width = key == "width";
        // Zero passes this check and is then raised to the minimum, while a negative number or one
        // beyond int is a bad line.
        const auto n = WholeNumber(value, 0, std::numeric_limits<int>::max());
        if (!n) return width ? "a width in pixels" : "a height in pixels";
        (width ? s.width : s.height) =
            std::clamp(*n, width ? kMinWindowWidth : kMinWindowHeight, kMaxWindowSide);
    } else {
        // ParseSettings compares against this exact text to tell an unknown key from a bad value,
        // so the two must change together.
        return "a known setting";
    }
    return {};
}

// A line or a part of one as a message quotes it: at most 40 characters,
// and no byte that could steer a terminal (a control byte, DEL, or a C1
// control in UTF-8) as itself, but as \xNN.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kMost = 40;
    const bool cut = text.size() > kMost;
    if (cut) text = text.substr(0, kMost);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1 || byte == '\\') {
            constexpr std::string_view digits = "0123456789ABCDEF";
            const int count = c1 ? 2 : 1;
            for (int k = 0; k < count; ++k) {
                const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
                out += "\\x";
                out += digits[b >> 4];
                out += digits[b & 15];
            }
            i += static_cast<std::size_t>(count - 1);
        } else {
            out += static_cast<char>(byte);
        }
    }
    if (cut) out += "...";
    return out;
}

// The most lines one report of the file's problems takes on the terminal.
constexpr std::size_t kReportedProblems = 3;

// A problem with the settings file, for the terminal.
void Complain(const std::string& text) {
    std::fputs(("veldoria: " + text + "\n").c_str(), stderr);
}

}  // namespace

// These names go into the settings file and must be ones ScaleModeByName accepts, or a saved scale
// would not load again.
std::string_view ScaleModeName(ScaleMode mode) {
    switch (mode) {
        case ScaleMode::Integer:
            return "integer";
        case ScaleMode::Nearest:
            return "nearest";
        default:
            return "sharp";
    }
}

// Auto keeps the place even while KeypadShows says no, so the two answers can differ.
bool KeypadPlaceKept(KeypadMode mode) {
    return mode != KeypadMode::Off;
}

bool KeypadShows(KeypadMode mode, bool usedWithoutKeyboard) {
    return mode == KeypadMode::On || (mode == KeypadMode::Auto && usedWithoutKeyboard);
}

std::optional<KeypadMode> KeypadModeByName(std::string_view name) {
    if (name == "auto") return KeypadMode::Auto;
    if (name == "on") return KeypadMode::On;
    if (name == "off") return KeypadMode::Off;
    return std::nullopt;
}

// The inverse of KeypadModeByName; a name changed in one must change in the other, or saved files
// stop loading.
std::string_view KeypadModeName(KeypadMode mode) {
    switch (mode) {
        case KeypadMode::On:
            return "on";
        case KeypadMode::Off:
            return "off";
        default:
            return "auto";
    }
}

ParsedSettings ParseSettings(std::string_view text, Settings base) {
    ParsedSettings result;
    result.settings = std::move(base);
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (line.empty()) continue;
        if (line.front() == '#') {
            if (line != kTitleLine && line != kKeptLine) result.comments.emplace_back(line);
            continue;
        }
        const std::size_t equals = line.find('=');
        const std::string where = "line " + std::to_string(number) + ": ";
        if (equals == std::string_view::npos) {
            result.problems.push_back(where + "'" + Quoted(line) + "' is not key = value");
            result.badLines.emplace_back(line);
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        Settings attempt = result.settings;
        const std::string wanted = Apply(attempt, key, value);
        if (wanted.empty()) {
            result.settings = attempt;
            ++result.understood;
            continue;
        }
        result.badLines.emplace_back(line);
        if (wanted == "a known setting") {
            result.problems.push_back(where + "unknown setting '" + Quoted(key) + "'");
        } else {
            result.problems.push_back(where + Quoted(key) + " '" + Quoted(value) + "' is not " +
                                      wanted);
        }
    }
    return result;
}

std::string SettingsText(const Settings& settings, const std::vector<std::string>& kept) {
    const Settings s = WithinLimits(settings);
    std::string text = std::string(kTitleLine) + "\n";
    text += "scale = " + std::string(ScaleModeName(s.scale)) + "\n";
    text += std::string("fullscreen = ") + (s.fullscreen ? "yes" : "no") + "\n";
    text += "palette = " + s.palette + "\n";
    text += "volume = " + std::to_string(s.volume) + "\n";
    text += std::string("mute = ") + (s.mute ? "yes" : "no") + "\n";
    text += "keypad = " + std::string(KeypadModeName(s.keypad)) + "\n";
    // Without this line a later ParseSettings leaves the gamepad setting as its base has it.
    if (s.gamepad) text += "gamepad = yes\n";
    // WithinLimits has made the sizes both positive or both zero; zero means no size is kept, and
    // neither line is written.
    if (s.width > 0 && s.height > 0) {
        text += "width = " + std::to_string(s.width) + "\n";
        text += "height = " + std::to_string(s.height) + "\n";
    }
    if (!kept.empty()) {
        text += std::string(kKeptLine) + "\n";
        for (const std::string& line : kept) text += line + "\n";
    }
    return text;
}

Size KeptWindowSize(int w, int h, int usableW, int usableH) {
    if (w <= usableW && h <= usableH)
        return {std::max(kMinWindowWidth, w), std::max(kMinWindowHeight, h)};
    // Larger than the desktop: the window's own shape (4:3, as the game's
    // picture is shown), as large as the desktop holds.
    const int k = std::min(usableW / 4, usableH / 3);
    return {std::max(kMinWindowWidth, 4 * k), std::max(kMinWindowHeight, 3 * k)};
}

// Width and height count only as a pair: 1000 x 0 becomes 0 x 0, no size at all, rather than a
// width with a made-up height.
Settings WithinLimits(Settings s) {
    if (s.width > 0 && s.height > 0) {
        s.width = std::clamp(s.width, kMinWindowWidth, kMaxWindowSide);
        s.height = std::clamp(s.height, kMinWindowHeight, kMaxWindowSide);
    } else {
        s.width = s.height = 0;
    }
    return s;
}

SettingsStore::SettingsStore(std::filesystem::path dir)
    : path_(std::move(dir) / kFileName), writePath_(path_) {}

const Settings& SettingsStore::Load() {
    // A link (to a dotfiles folder, say) is followed: the file it leads to
    // is the one read and written, and the link stays.  A link to anything
    // but a regular file is left as it is, and so is what it leads to.
    const files::OutputTarget target = files::ResolveOutput(path_);
    const bool linked = target.path != path_;
    writePath_ = target.path;
    if (linked && (target.kind != files::OutputKind::File || !files::IsRegularFile(target.path))) {
        damaged_ = true;
        problem_ = "The settings file is a link to no regular file";
        Complain(path_.string() + " is a link to " + Quoted(target.path.string()) +
                 ", which is no regular file; both are left as they are (the defaults are used)");
        return stored_;
    }
    // A settings write killed before its rename leaves its temporary file.
    files::RemoveStaleTemporaries(writePath_);
    const files::ReadResult read = files::ReadWhole(writePath_, kFileLimit);
    if (read.status == files::ReadStatus::Missing) return stored_;
    if (read.status != files::ReadStatus::Ok) {
        // Something the game cannot read, or far too long for settings: the
        // defaults, and the file is left as it is.
        damaged_ = true;
        problem_ = "The settings file could not be read";
        Complain(
            path_.string() +
            (read.status == files::ReadStatus::TooLarge ? " is too large" : " cannot be read") +
            " (the defaults are used)");
        return stored_;
    }
    const ParsedSettings parsed = ParseSettings(read.content);
    if (linked && parsed.understood == 0 && !parsed.badLines.empty()) {
        // Not a settings file at all: some other file the link was pointed
        // at by mistake, never to be rewritten as settings.
        damaged_ = true;
        problem_ = "The settings file is a link to a file of no settings";
        Complain(path_.string() + " is a link to " + Quoted(target.path.string()) +
                 ", which holds no settings; both are left as they are (the defaults are used)");
        return stored_;
    }
    stored_ = parsed.settings;
    // The player's comments and, as comments, the lines not understood go
    // into every file written from now on, as many as the file can hold
    // and still be read back.
    kept_ = parsed.comments;
    for (const std::string& line : parsed.badLines) kept_.push_back("# " + line);
    std::size_t dropped = 0;
    const std::size_t room = kFileLimit - kSettingsRoom;
    std::size_t used = 0;
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (used + kept_[i].size() + 1 > room) {
            dropped = kept_.size() - i;
            kept_.resize(i);
            break;
        }
        used += kept_[i].size() + 1;
    }
    // One report, in a few lines, however many lines went wrong.
    const std::vector<std::string>& problems = parsed.problems;
    for (std::size_t i = 0; i < problems.size() && i < kReportedProblems; ++i)
        Complain(path_.string() + " " + problems[i] + " (the default is used)");
    if (problems.size() > kReportedProblems) {
        Complain(path_.string() + ": " + std::to_string(problems.size() - kReportedProblems) +
                 " more lines not understood (the defaults are used)");
    }
    if (dropped > 0) {
        Complain(path_.string() + ": the next change keeps " + std::to_string(kept_.size()) +
                 " of its comments and lines not understood, and drops the last " +
                 std::to_string(dropped) + ", which would not fit in the file");
    }
    for (const std::string& problem : parsed.problems) {
        // Each problem starts "line N: ".
        constexpr std::string_view kLine = "line ";
        int number = 0;
        if (problem.starts_with(kLine) &&
            std::from_chars(problem.data() + kLine.size(), problem.data() + problem.size(), number)
                    .ec == std::errc())
            badLineNumbers_.push_back(number);
    }
    if (!parsed.problems.empty()) {
        problem_ = parsed.problems.size() == 1 ? "A line of the settings file was not understood"
                                               : "Lines of the settings file were not understood";
    }
    return stored_;
}

bool SettingsStore::Save(const Settings& wanted) {
    const Settings settings = WithinLimits(wanted);
    if (settings == stored_) return true;
    if (damaged_) {
        if (!warned_) {
            Complain(path_.string() +
                     " is left as it is; changed settings last only for this game");
            warned_ = true;
        }
        return false;
    }
    // The lines not understood go into the new file as comments: nothing
    // the player wrote is lost, and the file reads cleanly from now on.  A
    // file the game would not read back is never written.
    const std::string text = SettingsText(settings, kept_);
    if (text.size() > kFileLimit || !files::WriteWhole(writePath_, text)) {
        if (!warned_) {
            Complain("could not write " + path_.string());
            warned_ = true;
        }
        return false;
    }
    stored_ = settings;
    return true;
}

// Copies into saved just the settings that differ between before and after. With volume 80 in
// saved and 50 in both others, 80 stays; had after been 60, saved would get 60.
Settings CarryChanges(Settings saved, const Settings& before, const Settings& after) {
    if (before.scale != after.scale) saved.scale = after.scale;
    if (before.fullscreen != after.fullscreen) saved.fullscreen = after.fullscreen;
    if (before.palette != after.palette) saved.palette = after.palette;
    if (before.volume != after.volume) saved.volume = after.volume;
    if (before.mute != after.mute) saved.mute = after.mute;
    if (before.keypad != after.keypad) saved.keypad = after.keypad;
    if (before.gamepad != after.gamepad) saved.gamepad = after.gamepad;
    // A change of either side carries both, so saved never mixes the width of one window with the
    // height of another.
    if (before.width != after.width || before.height != after.height) {
        saved.width = after.width;
        saved.height = after.height;
    }
    return saved;
}

}  // namespace veldoria
