// The game-wide variables and tables of one game, under their own names.
// A new game assigns a value-initialised GameState; nothing is reset field
// by field.  Every number is a 16-bit signed whole number.
#pragma once

#include <array>
#include <cstdint>

#include "game/island.h"

namespace veldoria {

// The orders the watcher's quit options leave in ResumeCode, carried out by
// the turn cycle at the next turn boundary.  The numbers are the game's own
// and show in the dump.
namespace Resume {
inline constexpr std::int16_t None = 0;
inline constexpr std::int16_t RecordLoss = 11;   // end the game, recorded as lost
inline constexpr std::int16_t WatchOn = 12;      // go on watching, same faction, no recount
inline constexpr std::int16_t NewGame = 13;      // start a new game
inline constexpr std::int16_t QuitProgram = 14;  // hand over to the farewell picture
}  // namespace Resume

struct GameState {
    std::int16_t CurrentFaction = 0;    // 1..4, whose turn it is
    std::int16_t TurnCounter = 0;       // faction turns played, 30..40 once past 40
    std::int16_t Level = 0;             // 1..7, 8 for the random level "?"
    std::int16_t HumanStartCities = 0;  // the Olympians' quota of the deal
    std::int16_t StartArmies = 0;       // largest army of the deal, 1..8
    std::int16_t ProductionCentreCount = 0;
    std::int16_t Reinforcements = 0;  // armies due, 400 none held, 1000 all held
    std::int16_t HumanHoldsCity = 0;
    std::int16_t Speed = 0;  // wait in clock ticks, 3 at a new game
    std::int16_t SoundOff = 0;
    std::int16_t FastMode = 0;
    std::int16_t WatchMode = 0;
    std::int16_t QuitHintPending = 0;
    std::int16_t ResumeCode = 0;  // 0, or a Resume order left by the watcher's quit options
    std::int16_t LoadedGame = 0;
    std::int16_t ViewOnly = 0;  // set while the options show the score table

    std::array<std::int16_t, kCities + 1> Armies{};
    std::array<std::int16_t, 11> ProductionCentres{};  // 1..ProductionCentreCount used
    // Load tables, used only between a load and the map redraw.
    std::array<std::int16_t, kCities + 1> SavedColours{};
    std::array<std::int16_t, kCities + 1> SavedArmies{};
};

}  // namespace veldoria
