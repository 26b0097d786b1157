// The chronicle: the story of one game, one entry at the end of every
// faction's turn with each faction's figures and the owner and armies of
// every city, the island events that struck, who played and how it ended.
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
// The file: never more than this (about 450 bytes a turn at the most, and
// 250 in a common game).
inline constexpr std::size_t kChronicleFileLimit = 16 * 1024 * 1024;
// The island events, by the rules' numbers 1..4: "rebellion",
// "earthquake", "flooding", "good_weather"; "" for any other.
std::string EventKey(int kind);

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
    std::int32_t round = 0;    // rounds of every faction's turn, from 1 (Chronicle::Add counts it)
    std::int32_t faction = 0;  // whose turn ended, 1..4
    std::array<FactionFigures, kFactions + 1> figures{};  // 1..4 used
    std::array<std::uint8_t, kCities + 1> owners{};       // faction of cities 1..43, 0 nobody
    // Each city's armies; a record of an older version kept none (false).
    bool armiesKnown = false;
    std::array<std::int16_t, kCities + 1> armies{};
    // The game's clock ticks played from the record's first turn to this
    // turn's end (the clock's hold while a view is open left out).
    std::int64_t ticks = 0;
    // Armies lost in this turn's battles, by every faction together.
    std::int32_t armiesLost = 0;
    bool operator==(const ChronicleTurn&) const = default;
};

// An island event and what it did: each city struck, its armies before and
// after.  At most one a faction's turn, at its start.
struct StruckCity {
    std::int32_t city = 0, before = 0, after = 0;
    bool operator==(const StruckCity&) const = default;
};
inline constexpr int kStruckLimit = 10;  // good weather's production centres at the most
struct ChronicleEvent {
    std::int32_t turn = 0;     // the turn (ChronicleTurn::turn) in which it struck
    std::int32_t kind = 0;     // 1 rebellion, 2 earthquake, 3 flooding, 4 good weather
    std::int32_t faction = 0;  // whose turn it began
    std::vector<StruckCity> cities;
    bool operator==(const ChronicleEvent&) const = default;
};

// The biggest battle of the game: the one in which the most armies fell,
// attacker's and defender's together (the first of those as big).
struct ChronicleBattle {
    std::int32_t turn = 0;      // the turn (ChronicleTurn::turn) it was fought in
    std::int32_t round = 0;     // that turn's round
    std::int32_t attacker = 0;  // the faction that attacked, 1..4
    std::int32_t defender = 0;  // the faction that held the city, 0..4
    std::int32_t city = 0;      // the city attacked, 1..43
    std::int32_t attackerBefore = 0, attackerAfter = 0;  // the attacking city's armies
    std::int32_t defenderBefore = 0, defenderAfter = 0;  // the city attacked's
    bool taken = false;                                  // the attacker took the city
    std::int32_t Fell() const {
        return attackerBefore - attackerAfter + defenderBefore - defenderAfter;
    }
    bool operator==(const ChronicleBattle&) const = default;
};

// How the game of the record ended, as far as the record knows.
enum class ChronicleEnding {
    Playing,   // not ended: still played, saved, or the record was read mid-game
    Won,       // a faction took the whole island (winner)
    Conceded,  // the people were out of the island and gave up; the result was recorded
    Left,      // a new game or the quit while the game went on
};
std::string EndingKey(ChronicleEnding ending);

struct Chronicle {
    // The game went on from a saved game whose earlier turns are not known.
    bool continued = false;
    // Marks the saved game this record belongs to (a hash of its bytes);
    // 0 when it belongs to none.
    std::uint64_t savedGame = 0;
    // The level (1..7, 8 the random one); 0 when not known.
    std::int32_t level = 0;
    // The factions played by people (1..4); the Olympians alone unless the
    // game was one of several people.
    std::array<bool, kFactions + 1> people{false, true, false, false, false};
    // The faction whose turn opened the record's first round (0 before any).
    std::int32_t opener = 0;
    ChronicleEnding ending = ChronicleEnding::Playing;
    std::int32_t winner = 0;  // with Won: the faction that holds the island
    std::vector<ChronicleTurn> turns;
    // The island events, in the order they struck; only of turns kept.
    std::vector<ChronicleEvent> events;
    // The biggest battle since the record began (kept when its turn is
    // dropped); none before any battle cost an army, and in a record of an
    // older version, which kept no battle.
    std::optional<ChronicleBattle> biggestBattle;
    bool operator==(const Chronicle&) const = default;

    // True when the record does not reach back to the game's first turn.
    bool EarlierUnknown() const { return continued || (!turns.empty() && turns.front().turn > 1); }
    // Append a turn, counting its round: a round begins each time the turns
    // come round again to the opener's place in the factions' order (a
    // faction out is skipped, not waited for).  At kChronicleTurnLimit the
    // oldest tenth is dropped, with their events.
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
// faction's figures, each city's owner, then the columns added since: the
// round, the time, the battles' losses, the event, each city's armies, who
// played, the level, the winner and the ending), CR LF line ends.
std::string ChronicleCsv(const Chronicle& chronicle);

// A 64-bit FNV-1a hash of the bytes: marks which saved game a record is for.
std::uint64_t HashBytes(std::string_view bytes);

}  // namespace veldoria
