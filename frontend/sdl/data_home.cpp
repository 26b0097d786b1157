#include "frontend/sdl/data_home.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/utf8_path.h"

namespace veldoria::desktop {

std::filesystem::path PlayerDataDirectory() {
#if !defined(_WIN32) && !defined(__APPLE__)
    // The XDG rules count an empty or relative XDG_DATA_HOME as unset; SDL
    // would take it as it stands, and an empty one puts the game's files in
    // "/veldoria/" (or nowhere it may write).
    if (const char* home = std::getenv("XDG_DATA_HOME"); home != nullptr && home[0] != '/')
        ::unsetenv("XDG_DATA_HOME");
#endif
    char* pref = SDL_GetPrefPath("", "veldoria");
    if (pref == nullptr) return {};
    std::filesystem::path dir = PathFromUtf8(pref);
    SDL_free(pref);
    return dir;
}

}  // namespace veldoria::desktop
