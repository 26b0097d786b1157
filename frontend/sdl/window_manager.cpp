/*
 * Asks the X server whether a window manager has announced itself on the root window. Built
 * without X11 support, or run on another window system, it answers true without asking.
 */
#include "frontend/sdl/window_manager.h"

#include <SDL2/SDL_config.h>

#if defined(VELDORIA_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define VELDORIA_ASK_X11 1
#endif

namespace veldoria::desktop {

bool WindowManagerRuns(SDL_Window* window) {
#ifdef VELDORIA_ASK_X11
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to know its layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    // A window manager that follows the desktop conventions names its own
    // window in this property of the root window.
    ::Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    // The request also succeeds when the property is absent, with type None and a count of 0, so
    // the status alone proves nothing.
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace veldoria::desktop
