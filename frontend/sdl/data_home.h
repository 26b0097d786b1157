// Where the desktop game keeps its files when no --dir is given: the
// player's data directory, as the platform names it.
#pragma once

#include <filesystem>
#include <string_view>

namespace veldoria::desktop {

// The player's data directory for the game ("~/.local/share/veldoria/" on
// Linux); empty when the platform names none.  Not made here.
std::filesystem::path PlayerDataDirectory();

// The player's Downloads folder, where a game sent on is saved for the
// player to send (its file is found where a browser's downloads are); empty
// when the player has none, or it is not a folder that exists.
std::filesystem::path DownloadsDirectory();

// The Downloads folder as the XDG user-dirs file names it (its text, and
// the home folder its "$HOME/" stands for); empty when it names none, names
// the home folder itself (the XDG rule for "no such folder") or a relative
// path.
std::filesystem::path DownloadsInUserDirs(std::string_view text, const std::filesystem::path& home);

// The folder the running program lies in; empty when the platform cannot
// say.
std::filesystem::path ProgramDirectory();

}  // namespace veldoria::desktop
