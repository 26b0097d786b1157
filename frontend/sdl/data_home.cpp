#include "frontend/sdl/data_home.h"

#include <SDL2/SDL.h>

#include <cstdlib>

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

std::filesystem::path ProgramDirectory() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::filesystem::path dir = PathFromUtf8(base);
    SDL_free(base);
    return dir;
}

}  // namespace veldoria::desktop
