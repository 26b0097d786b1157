// The saved game "VELDORIA.SAV" as bytes: lines of whole numbers (the level,
// the number of production centres, each city's owner colour and armies, the
// centres).  Pure functions, so the file can be checked whole before any of
// it reaches the map.  A game of several people puts one line before the
// numbers, "players" and its list, which no loader of one-player games can
// take for a level; one played by hand-over a second, "handover" with the
// game's id and where its dice stand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/island.h"
#include "game/players.h"
#include "platform/file_names.h"

namespace veldoria {

// The game writes under 1 KB; a larger file than this is damaged.
inline constexpr std::size_t kSaveFileLimit = 64 * 1024;

// What the file holds.  Owners are kept as map colours, not faction numbers.
struct SavedGame {
    std::int16_t Level = 0;                            // 1..8, 8 for the random level "?"
    std::int16_t ProductionCentreCount = 0;            // 3..5
    std::array<std::int16_t, 11> ProductionCentres{};  // 1..ProductionCentreCount used
    std::array<std::int16_t, kCities + 1> Colours{};   // 1..43: 1, 8, 4 or 2
    std::array<std::int16_t, kCities + 1> Armies{};    // 1..43: 0..9999
    Players players;  // who played the game saved; the Olympians alone unless several
    // A game played by hand-over: its id (0: none), the reseeds it had made
    // and the random state, so a load plays on with the dice it would have had.
    std::uint64_t handOverId = 0;
    std::uint32_t reseeds = 0;
    std::uint32_t randomState = 0;  // 24 bits
    bool operator==(const SavedGame&) const = default;
};

// The file's bytes: 45 + ProductionCentreCount number lines ending in CR LF,
// each city's armies starting at the line's 15th character.  For a game of
// several people the line "players LIST" (CR LF) stands before them, and for
// one played by hand-over the line "handover ID RESEEDS STATE" after it (the
// id in 16 lowercase hex digits, the two numbers in decimal); a one-player
// game's file has no such line and is exactly as it always was.
std::string FormatSavedGame(const SavedGame& saved);

// The game held by the bytes, or nothing when they are not a game this game
// could have written: a number missing or not a number, a value out of its
// range, a centre named twice, or anything but separators after the last
// centre.  Numbers may be separated by blanks, commas or line ends.  A
// players line must come first, name several people and be a list the
// option would take; its game is then that of several people.  A handover
// line may follow it only, exactly as FormatSavedGame writes it: an id not
// all zero, a count and a state below 2^24.
std::optional<SavedGame> ParseSavedGame(std::string_view bytes);

}  // namespace veldoria
