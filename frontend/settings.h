// The player's settings that last from one run to the next, kept in a plain
// "key = value" file in the game's directory (the desktop's, and the web
// page's in the browser's storage):
//
//   scale = sharp | integer | nearest
//   fullscreen = yes | no
//   palette = ega | accessible
//   volume = 0..100
//   mute = yes | no
//   keypad = auto | on | off
//   gamepad = yes | no         (the web page only, below; written when yes)
//   width = 320..16384        (the window's size when not in full screen,
//   height = 240..16384        brought into this range; the web page has no
//                              window of its own)
//
// The web page reads gamepads only once the player asks for it: a browser
// that is asked to look for gamepads reads them at every display frame,
// which costs a waiting page more than all of its own work.  The window
// always reads them, and ignores this setting.
//
// Blank lines and lines starting with "#" are comments.  A line that is not
// understood, or a value out of range, is reported and its default used;
// the next change writes the file anew with that line kept as a comment
// (see SettingsStore).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/layout.h"

namespace veldoria {

// When the on-screen keypad shows: Auto once a gamepad, touch or a click on
// the picture is used; On always; Off never.
enum class KeypadMode { Auto, On, Off };

struct Settings {
    ScaleMode scale = ScaleMode::Sharp;
    bool fullscreen = false;
    std::string palette = "ega";
    int volume = 100;
    bool mute = false;
    KeypadMode keypad = KeypadMode::Auto;
    bool gamepad = false;  // the web page reads gamepads
    int width = 0;         // 0 x 0: the first window's size is chosen for the desktop
    int height = 0;
    bool operator==(const Settings&) const = default;
};

inline constexpr int kMinWindowWidth = 320;
inline constexpr int kMinWindowHeight = 240;
inline constexpr int kMaxWindowSide = 16384;

struct ParsedSettings {
    Settings settings;
    std::vector<std::string> problems;  // one message a bad line
    std::vector<std::string> badLines;  // those lines as written, blanks trimmed
    std::vector<std::string> comments;  // the player's comment lines, "#" included
    int understood = 0;                 // the lines that set a setting
};
// The settings in a file's text; anything not given keeps its value in base
// (the defaults unless given).
ParsedSettings ParseSettings(std::string_view text, Settings base = {});
// The text of a settings file holding every setting (the size within its
// limits), then the comment lines kept from the player's file.
std::string SettingsText(const Settings& settings, const std::vector<std::string>& kept = {});
// The windowed size to open for a kept size of w x h on a desktop whose
// usable area is usableW x usableH: the kept size when the desktop holds it,
// else the largest of the window's 4:3 shape it holds (a side clipped alone
// would give a strip of a window); never below the least size the settings
// accept.
Size KeptWindowSize(int w, int h, int usableW, int usableH);
// The settings as a file holds them: a window size within the limits, or
// none (0 x 0) when either side is unset.
Settings WithinLimits(Settings settings);

std::string_view ScaleModeName(ScaleMode mode);
std::optional<KeypadMode> KeypadModeByName(std::string_view name);
// Whether the keypad shows: always (on), never (off), or once the player
// used the picture without the keyboard (auto: a click, touch or gamepad).
bool KeypadShows(KeypadMode mode, bool usedWithoutKeyboard);
// Whether the keypad's place beside or below the picture is kept in the
// layout: whenever the keypad may show (auto, on), even before it first
// does, so the picture never moves when it appears and a click lands where
// the player aimed it.
bool KeypadPlaceKept(KeypadMode mode);
std::string_view KeypadModeName(KeypadMode mode);

// The settings to keep after the game changed its running settings from
// before to after: saved with exactly the settings that changed, so options
// of the command line (in before and after alike) are never kept.
Settings CarryChanges(Settings saved, const Settings& before, const Settings& after);

// The settings file of a game directory.  Load reads it once and reports
// its problems once on standard error, the first few and how many more;
// Save writes the settings whole or not at all, and only when they differ
// from what the file holds.  The player's comments and, as comments, the
// lines that were not understood are written back, as many as keep the file
// within its limit (the rest are named at Load and dropped), so changes are
// kept again and nothing the player wrote is lost while there is room.  A
// file that cannot be read at all (or is far too long) is never written
// over.  A link is followed and the file it leads to written; a link to no
// regular file, or to a file of no settings, is left as it is with what it
// leads to.
class SettingsStore {
  public:
    static constexpr const char* kFileName = "veldoria.conf";
    // A settings file is a few hundred bytes; one past this is damaged.
    static constexpr std::size_t kFileLimit = 64 * 1024;
    // What the settings' own lines may take of it at the most (they take
    // about 200 bytes); the kept comments get the rest, so that no file
    // written is one the game would not read.
    static constexpr std::size_t kSettingsRoom = 1024;

    explicit SettingsStore(std::filesystem::path dir);
    // The settings in the file (the defaults when there is none).
    const Settings& Load();
    // Keep these settings; true when the file holds them afterwards.
    bool Save(const Settings& settings);

    const std::filesystem::path& path() const { return path_; }
    // A file that could not be read at all: it is never written.
    bool damaged() const { return damaged_; }
    // What went wrong with the file at Load, in a few words for a notice in
    // the window; empty when it read cleanly.
    const std::string& problem() const { return problem_; }
    // The numbers of the lines Load did not understand, in the file's order.
    const std::vector<int>& badLineNumbers() const { return badLineNumbers_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path writePath_;  // where a link under path_ leads, else path_
    Settings stored_;
    std::vector<std::string> kept_;  // comment lines carried into every file written
    std::string problem_;
    std::vector<int> badLineNumbers_;
    bool damaged_ = false;
    bool warned_ = false;
};

}  // namespace veldoria
