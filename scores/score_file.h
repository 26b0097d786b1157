// The score table "VELDORIA.SCR": games won and lost at each level, kept as
// eight number lines.  Pure functions from bytes to a table and back, and
// the texts of the scoreboard's rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_names.h"

namespace veldoria {

// The game writes under 200 bytes; a larger file than this is damaged.
inline constexpr std::size_t kScoreFileLimit = 64 * 1024;
// Levels 1..7 and 8 for the random level "?".
inline constexpr int kScoreLevels = 8;

// Wins and losses per level, indexed by level (0 and 9..10 never used).
struct ScoreTable {
    std::array<std::int16_t, 11> Won{};
    std::array<std::int16_t, 11> Lost{};
    bool operator==(const ScoreTable&) const = default;
};

// The table held by the bytes: exactly sixteen whole numbers from 0 to 32767,
// wins then losses for levels 1 to 8.  Nothing when the file is empty, short,
// holds something that is not such a number, or more numbers than that.
std::optional<ScoreTable> ParseScoreFile(std::string_view bytes);

// The eight lines of levels 1..8, losses starting at each line's 15th
// character, every line ending in CR LF.
std::string FormatScoreFile(const ScoreTable& table);

// Book one game at the level: a win when won, else a loss.  Counts stop at
// 32767 rather than wrap; a level outside 1..8 books nothing.
void AddResult(ScoreTable& table, int level, bool won);

// The percentage column: 5 characters and " %".  0 without wins, 100 without
// losses, else the shortest decimal of at most 7 digits of the
// single-precision share, with no zero before the point; "<.01" below 0.01.
std::string PercentageText(int won, int lost);

// One row of the scoreboard for the level (1..8), from its level column to
// its percentage.
std::string ScoreRowText(int level, int won, int lost);

}  // namespace veldoria
