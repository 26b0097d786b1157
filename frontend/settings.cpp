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
constexpr std::string_view kKeptLine =
    "# Kept from before: the player's comments and the lines the game did not understand";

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
        const auto n = WholeNumber(value, 0, std::numeric_limits<int>::max());
        if (!n) return width ? "a width in pixels" : "a height in pixels";
        (width ? s.width : s.height) =
            std::clamp(*n, width ? kMinWindowWidth : kMinWindowHeight, kMaxWindowSide);
    } else {
        return "a known setting";
    }
    return {};
}

// A problem with the settings file, for the terminal.
void Complain(const std::string& text) {
    std::fputs(("veldoria: " + text + "\n").c_str(), stderr);
}

}  // namespace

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
            result.problems.push_back(where + "'" + std::string(line) + "' is not key = value");
            result.badLines.emplace_back(line);
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        Settings attempt = result.settings;
        const std::string wanted = Apply(attempt, key, value);
        if (wanted.empty()) {
            result.settings = attempt;
            continue;
        }
        result.badLines.emplace_back(line);
        if (wanted == "a known setting") {
            result.problems.push_back(where + "unknown setting '" + std::string(key) + "'");
        } else {
            result.problems.push_back(where + std::string(key) + " '" + std::string(value) +
                                      "' is not " + wanted);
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
    if (s.gamepad) text += "gamepad = yes\n";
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

Settings WithinLimits(Settings s) {
    if (s.width > 0 && s.height > 0) {
        s.width = std::clamp(s.width, kMinWindowWidth, kMaxWindowSide);
        s.height = std::clamp(s.height, kMinWindowHeight, kMaxWindowSide);
    } else {
        s.width = s.height = 0;
    }
    return s;
}

SettingsStore::SettingsStore(std::filesystem::path dir) : path_(std::move(dir) / kFileName) {}

const Settings& SettingsStore::Load() {
    // A settings write killed before its rename leaves its temporary file.
    files::RemoveStaleTemporaries(path_);
    const files::ReadResult read = files::ReadWhole(path_, kFileLimit);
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
    stored_ = parsed.settings;
    // The player's comments and, as comments, the lines not understood go
    // into every file written from now on.
    kept_ = parsed.comments;
    for (const std::string& line : parsed.badLines) kept_.push_back("# " + line);
    for (const std::string& problem : parsed.problems) {
        Complain(path_.string() + " " + problem + " (the default is used)");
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
    // the player wrote is lost, and the file reads cleanly from now on.
    if (!files::WriteWhole(path_, SettingsText(settings, kept_))) {
        if (!warned_) {
            Complain("could not write " + path_.string());
            warned_ = true;
        }
        return false;
    }
    stored_ = settings;
    return true;
}

Settings CarryChanges(Settings saved, const Settings& before, const Settings& after) {
    if (before.scale != after.scale) saved.scale = after.scale;
    if (before.fullscreen != after.fullscreen) saved.fullscreen = after.fullscreen;
    if (before.palette != after.palette) saved.palette = after.palette;
    if (before.volume != after.volume) saved.volume = after.volume;
    if (before.mute != after.mute) saved.mute = after.mute;
    if (before.keypad != after.keypad) saved.keypad = after.keypad;
    if (before.gamepad != after.gamepad) saved.gamepad = after.gamepad;
    if (before.width != after.width || before.height != after.height) {
        saved.width = after.width;
        saved.height = after.height;
    }
    return saved;
}

}  // namespace veldoria
