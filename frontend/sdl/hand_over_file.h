// The file a game played from different devices is sent on in: saved by
// the window at a hand-over screen for the player to send (by mail, a
// chat, a shared folder), and opened at the other device with
// `veldoria --continue FILE`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace veldoria::desktop {

// The file's name, saying the game and the turn it is sent at:
// "veldoria-0123abcd-round-5-titans.txt" (the game id's first eight hex
// digits, the round of the turn that comes next, the faction who plays it;
// factionKey as the --players list names it).
std::string HandOverFileName(std::uint64_t id, int round, std::string_view factionKey);

// Saves text as name in dir, whole or not at all, and returns its path.  A
// file of that name holding other bytes is never written over (it may be
// the one sent already): the name gains "-2", "-3", ... before ".txt".  The
// same bytes saved again keep the one file.  Empty when it could not be
// saved.
std::filesystem::path SaveHandOverFile(const std::filesystem::path& dir, std::string_view name,
                                       std::string_view text);

}  // namespace veldoria::desktop
