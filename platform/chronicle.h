// The chronicle: the story of one game, one entry at the end of every
// faction's turn with each faction's figures and the owner of every city.
// Plain data, its file (kept beside the saved game) and its CSV export; the
// programs fill it from the game and the front end draws it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/island_numbers.h"

namespace veldoria {

// The name of a faction (1..4) in the export: "olympians" ... "titans";
// nobody (0) is "".
std::string FactionKey(int faction);
// The most turns a chronicle keeps; the oldest go first, and the record
// then says that it starts later.  Ten times the longest game we have seen.
inline constexpr std::size_t kChronicleTurnLimit = 20000;
// The file: never more than this (about 200 bytes a turn at the most).
inline constexpr std::size_t kChronicleFileLimit = 8 * 1024 * 1024;

// One faction's figures at the end of a turn.  The first three are how the
// island stood; the rest count what happened during that one turn.
struct FactionFigures {
    std::int32_t cities = 0;          // cities held
    std::int32_t armies = 0;          // armies in them
    std::int32_t regions = 0;         // regions held whole
    std::int32_t reinforcements = 0;  // armies received at the start of the turn
    std::int32_t battlesFought = 0;   // attacking or defending
    std::int32_t battlesWon = 0;
    std::int32_t citiesTaken = 0;
    std::int32_t citiesLost = 0;
    bool operator==(const FactionFigures&) const = default;
};

struct ChronicleTurn {
    std::int32_t turn = 0;     // faction turns since the game began, from 1
    std::int32_t faction = 0;  // whose turn ended, 1..4
    std::array<FactionFigures, kFactions + 1> figures{};  // 1..4 used
    std::array<std::uint8_t, kCities + 1> owners{};       // faction of cities 1..43, 0 nobody
    bool operator==(const ChronicleTurn&) const = default;
};

struct Chronicle {
    // The game went on from a saved game whose earlier turns are not known.
    bool continued = false;
    // Marks the saved game this record belongs to (a hash of its bytes);
    // 0 when it belongs to none.
    std::uint64_t savedGame = 0;
    std::vector<ChronicleTurn> turns;
    bool operator==(const Chronicle&) const = default;

    // True when the record does not reach back to the game's first turn.
    bool EarlierUnknown() const { return continued || (!turns.empty() && turns.front().turn > 1); }
    // Append a turn; at kChronicleTurnLimit the oldest tenth is dropped.
    void Add(const ChronicleTurn& turn);
};

// The file's text: a header, then one line a turn.
std::string FormatChronicle(const Chronicle& chronicle);
// The chronicle in the text, or nothing when any part of it is damaged: a
// wrong header, a line missing, a number out of its range, figures that do
// not agree with the owners.
std::optional<Chronicle> ParseChronicle(std::string_view text);

// The record of the saved game marked savedGame in a file's text.  The file
// holds one record, or, while a save is being made, two: the coming save's,
// then the one of the saved game still on disk, so that the file always has
// the record of whichever saved game is on disk.  Nothing when no whole
// record of that mark is there.
std::optional<Chronicle> ParseChronicleOf(std::string_view text, std::uint64_t savedGame);

// The export: a header line, then one line a turn (`turn`, `faction`, each
// faction's figures, each city's owner), CR LF line ends.
std::string ChronicleCsv(const Chronicle& chronicle);

// A 64-bit FNV-1a hash of the bytes: marks which saved game a record is for.
std::uint64_t HashBytes(std::string_view bytes);

}  // namespace veldoria
