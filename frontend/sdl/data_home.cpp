#include "frontend/sdl/data_home.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/files.h"

#include "platform/utf8_path.h"

namespace veldoria::desktop {

std::filesystem::path PlayerDataDirectory() {
#if !defined(_WIN32) && !defined(__APPLE__)
    // Worked out here by the XDG rules, which count an empty or relative
    // XDG_DATA_HOME as unset; SDL would take it as it stands, and an empty
    // one would put the game's files in "/veldoria/" (or nowhere it may
    // write).  The environment is only read.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::filesystem::path(data) / "veldoria/";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    return std::filesystem::path(home) / ".local/share/veldoria/";
#else
    char* pref = SDL_GetPrefPath("", "veldoria");
    if (pref == nullptr) return {};
    std::filesystem::path dir = PathFromUtf8(pref);
    SDL_free(pref);
    return dir;
#endif
}

std::filesystem::path DownloadsInUserDirs(std::string_view text,
                                          const std::filesystem::path& home) {
    // Lines of `XDG_DOWNLOAD_DIR="$HOME/Downloads"` or an absolute path in
    // quotes; the last one counts, as the shell that reads the file has it.
    std::filesystem::path found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        constexpr std::string_view kName = "XDG_DOWNLOAD_DIR=\"";
        if (line.substr(0, kName.size()) != kName || line.size() < kName.size() + 1 ||
            line.back() != '"')
            continue;
        std::string_view value = line.substr(kName.size(), line.size() - kName.size() - 1);
        if (value.substr(0, 5) == "$HOME") {
            value.remove_prefix(5);
            while (!value.empty() && value.front() == '/') value.remove_prefix(1);
            found = value.empty() ? std::filesystem::path{} : home / PathFromUtf8(value);
        } else if (!value.empty() && value.front() == '/') {
            found = PathFromUtf8(value);
            if (found.lexically_normal() == home.lexically_normal()) found.clear();
        } else {
            found.clear();
        }
    }
    return found;
}

std::filesystem::path DownloadsDirectory() {
    std::filesystem::path dir;
#if defined(_WIN32)
    // The wide environment: the profile's folder in any script.
    const wchar_t* profile = _wgetenv(L"USERPROFILE");
    if (profile == nullptr || profile[0] == L'\0') return {};
    dir = std::filesystem::path(profile) / L"Downloads";
#else
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    dir = std::filesystem::path(home) / "Downloads";
#if !defined(__APPLE__)
    // The folder the desktop names in the player's language, by the XDG
    // user-dirs file; the environment and that file are only read.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path configDir = config != nullptr && config[0] == '/'
                                                ? std::filesystem::path(config)
                                                : std::filesystem::path(home) / ".config";
    const files::ReadResult dirs = files::ReadWhole(configDir / "user-dirs.dirs", 64 * 1024);
    if (dirs.status == files::ReadStatus::Ok) {
        if (const auto named = DownloadsInUserDirs(dirs.content, home); !named.empty()) dir = named;
    }
#endif
#endif
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return {};
    return dir;
}

std::filesystem::path ProgramDirectory() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::filesystem::path dir = PathFromUtf8(base);
    SDL_free(base);
    return dir;
}

}  // namespace veldoria::desktop
