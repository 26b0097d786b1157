#include "frontend/sdl/console.h"

#include <SDL2/SDL_messagebox.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace veldoria::desktop {

bool ConnectConsole() {
#ifdef _WIN32
    // Redirected streams (a file, a pipe) are handles already; a window
    // program started from Explorer or from a console has none.
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error != nullptr && error != INVALID_HANDLE_VALUE) return true;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    std::FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) return false;
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) return false;
    std::cout.clear();
    std::cerr.clear();
#endif
    return true;
}

void ReportError(const std::string& message, bool console) {
    std::cerr << message << std::endl;
    if (!console)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Veldoria", message.c_str(), nullptr);
}

void EndProcessNow(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
#endif
    std::_Exit(status);
}

}  // namespace veldoria::desktop
