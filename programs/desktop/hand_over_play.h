// A game played from different devices, the window's side: the file sent
// from another device read for --continue, and the offer at each hand-over
// screen to send the game on (session/hand_over.h does the rest, once for
// every host).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/sdl/sdl_host.h"
#include "platform/key_script.h"
#include "session/play.h"

namespace veldoria::desktop {

// The text of veldoria --continue's FILE, checked as far as it can be
// without the game's pictures (whole, a key script, no larger than a
// hand-over may be, a hand-over at all); nothing after a message.
std::optional<std::string> ReadSentGame(const std::filesystem::path& file, bool console);

// The offer over a hand-over screen, naming who plays next.
std::string SendOnOffer(int faction);

// The game's id from a recording's `handover` line; 0 for a game played at
// one device.
std::uint64_t HandOverIdOf(const std::vector<ScriptStep>& steps);

// Sends the game waiting at faction's hand-over screen on: kept as the
// game's last hand-over in its folder, saved as a file in the player's
// Downloads folder (else dir, the game's directory) with its path said in a
// notice and on standard output, and its link put on the clipboard.  The
// game goes on waiting at that screen.
void SendOn(SdlHost& host, PlayedGame& played, const std::filesystem::path& gameFolder,
            const std::filesystem::path& dir, int faction);

}  // namespace veldoria::desktop
