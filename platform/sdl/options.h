// The desktop game's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/layout.h"

namespace veldoria::desktop {

struct Options {
    ScaleMode scale = ScaleMode::Sharp;
    bool fullscreen = false;
    bool mute = false;
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> dir;     // the game's directory, if not the default
    std::optional<std::filesystem::path> record;  // write the keys taken as a replay script
};

// The options, or an error message naming what was wrong (the caller prints
// it and exits with status 2).  args leaves out the program name.
struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good
};
ParsedOptions ParseOptions(const std::vector<std::string_view>& args);

// The text of --help.
std::string UsageText();

}  // namespace veldoria::desktop
