// Where the desktop game keeps its files when no --dir is given: the
// player's data directory, as the platform names it.
#pragma once

#include <filesystem>

namespace veldoria::desktop {

// The player's data directory for the game ("~/.local/share/veldoria/" on
// Linux); empty when the platform names none.  Not made here.
std::filesystem::path PlayerDataDirectory();

// The folder the running program lies in; empty when the platform cannot
// say.
std::filesystem::path ProgramDirectory();

}  // namespace veldoria::desktop
