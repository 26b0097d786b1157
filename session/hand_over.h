// A game played from different devices, a turn at a time, with no server:
// when a person's turn passes to another person who may be somewhere else,
// the game so far is sent on as a hand-over, a recording of the whole game
// that stands alone, and the device that opens it replays it at once and
// plays on live from the next person's turn.  Written once for the window,
// the page and the runner.
//
// A hand-over is a key script: the recording's head (clock, `players`,
// `handover ID`, the carried files), every key the game took, then an `at
// TICK key Enter` for the next person's hand-over screen and, last, `next
// FACTION CHECK`: the faction whose turn comes next and the FNV-1a 64 of
// every byte before that line, so a hand-over cut short is told from a whole
// one.  It travels as that text (a file) or as a link, `#game=DATA`: DATA is
// the text as a zlib stream in base64url without padding.
//
// A host sends one when HandOverDue names a faction at a wait: the script
// is HandOverScript(recording, faction, host's Ticks()), its link
// HandOverLink(script), and ReadHandOver(script) kept with KeepHandOver in
// the game's folder; the game goes on waiting at the screen.  A host opens
// one with OpenHandOver(sent, its game dir) and, on success, plays
// OpenedHandOver::game as a kept game (PlayedGame with it, the game's files
// in OpenedHandOver::folder), showing the warning if there is one.  A game
// played by hand-over, resumed or started here, plays in GameFolderFor (its
// GAME-<id> folder), never in the player's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/recorder.h"
#include "game/game.h"
#include "game/players.h"
#include "platform/host.h"
#include "platform/key_script.h"
#include "platform/screen.h"
#include "session/hand_over_link.h"
#include "session/resume.h"

namespace veldoria {

// The last hand-over a device sent or opened, kept in the game's folder.
inline constexpr std::string_view kKeptHandOverName = "HANDOVER.TXT";

// A hand-over, read and checked.
struct HandOver {
    std::string script;             // the key script, its `next` line included
    std::vector<ScriptStep> steps;  // the same, parsed
    std::uint64_t id = 0;           // the game's, from its `handover` line
    Players players;                // who plays, from its `players` line
    int next = 0;                   // the faction whose turn comes next, 1..4
};

// What a device was sent, read: a key script, a link (`#game=DATA`, with or
// without the page's address before it, blanks and line ends around it), or
// DATA alone.  The refusal, for a message, when it is over kHandOverLimit
// packed or unpacked, not whole (cut short, its check or its zlib stream
// damaged), no key script, or no hand-over (no `handover` or `next` line).
std::variant<HandOver, std::string> ReadHandOver(std::string_view sent);

// The hand-over of a game waiting at the hand-over screen of next: its
// recording so far, a key for that screen and the `next` line.  tick is the
// host's clock as the game waits there (Host::Ticks()): the key is stamped
// a tick later, so a replay presses it at that screen's wait and no earlier
// read takes it (a plain `key` line would go to the first read that finds
// the keyboard empty, before the recording's last timed keys).
std::string HandOverScript(const Recording& recording, int next, std::uint32_t tick);

// HandOverLink (the link's part after the page's address) and kHandOverLimit
// are in session/hand_over_link.h, which this header includes.

// The faction whose hand-over screen the game waits at, in a game played by
// hand-over, for a host to offer sending the game on; 0 otherwise.
int HandOverDue(const Game& game, const KeyWait& wait);

// A hand-over replayed at once, as the device that opens it checks it.
struct ReplayedHandOver {
    Screen picture;       // the last picture: the next person's prompt
    std::string problem;  // "" when it replays to the next person's turn, else why not
};
// Replays the hand-over in a scratch folder (the pictures from dir) and
// checks that it stands at the next person's turn: phase PlayerTurn, with
// that faction current, waiting for a key.
ReplayedHandOver ReplayHandOver(const HandOver& handOver, const std::filesystem::path& dir);

// The turn where received first differs from kept, the hand-over last sent
// or opened for the same game ("round 5, the Titans' turn"), or "" when
// received's history begins with kept's.
std::string FirstTurnThatDiffers(const HandOver& kept, const HandOver& received,
                                 const std::filesystem::path& dir);

// The folder a game played by hand-over keeps its files in, beside the
// player's own in dir and named for the game: "GAME-" and its id in hex.
std::string GameFolderName(std::uint64_t id);
// The game's folder in dir, made if need be, with the pictures copied from
// dir; empty when it cannot be made.
std::filesystem::path MakeGameFolder(const std::filesystem::path& dir, std::uint64_t id);
// The folder a recording's game plays in: its game's folder in dir for a
// game played by hand-over (a resumed one included; made if need be, empty
// when it cannot be made), else dir.
std::filesystem::path GameFolderFor(const std::filesystem::path& dir,
                                    const std::vector<ScriptStep>& steps);

// The last hand-over kept in a game's folder, or nothing.
std::optional<HandOver> KeptHandOver(const std::filesystem::path& gameFolder);
// Keeps the hand-over as the last one sent or opened, whole or not at all;
// false when it could not be written.
bool KeepHandOver(const std::filesystem::path& gameFolder, const HandOver& handOver);

// A hand-over, opened: the game to replay then play on (its recording
// without the `next` line) and what the device says of it.
struct OpenedHandOver {
    KeptGame game;
    std::filesystem::path folder;  // the game's folder, where it goes on live
    std::string warning;           // "" or, when an earlier turn changed, the warning naming it
};
// Opens what a device was sent, for a host to play: reads it, replays and
// checks it, compares it with the one kept for the game and keeps it in its
// place.  The refusal, for a message, when it cannot be played; then nothing
// of the player's is touched.
std::variant<OpenedHandOver, std::string> OpenHandOver(std::string_view sent,
                                                       const std::filesystem::path& dir);

}  // namespace veldoria
