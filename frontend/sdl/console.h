// Where the desktop game's messages go, and how its process ends.  A Windows
// window program has no console of its own: started from one (cmd,
// PowerShell) it writes there, and started from Explorer or the Start menu
// it has nowhere to write, so its errors are shown in a message box instead.
#pragma once

#include <string>

namespace veldoria::desktop {

// On Windows, join the console of the program that started this one when
// the standard streams lead nowhere.  True when the standard error stream
// reaches someone (always, on other systems).
bool ConnectConsole();

// An error for the player: on the standard error stream, and in a message
// box when there is no console to show it.
void ReportError(const std::string& message, bool console);

// Flush the standard streams and end the process at once, with nothing run
// on the way out: no destructors, no exit handlers and, on Windows, none of
// the libraries' detach code (under Wine, the window system's detach can
// crash while SDL's threads still run).
[[noreturn]] void EndProcessNow(int status);

}  // namespace veldoria::desktop
