// What the battles of a game did, counted as each battle ends.  The counters
// sit on Game beside the game state and no rule ever reads them: the record
// of the game that the programs keep takes its battle figures from them at
// every turn boundary.
#pragma once

#include <array>
#include <cstdint>

#include "game/island.h"

namespace veldoria {

struct Game;

// Running totals since the program started, by faction 1..4 (index 0 is
// nobody's: a city whose colour is no faction's).  Readers take differences.
struct BattleTally {
    std::array<std::int32_t, kFactions + 1> fought{};  // battles fought, attacking or defending
    std::array<std::int32_t, kFactions + 1> won{};     // battles won, attacking or defending
    std::array<std::int32_t, kFactions + 1> taken{};   // cities taken in battle
    std::array<std::int32_t, kFactions + 1> lost{};    // cities lost in battle
};

// How a battle ended: the target fell to the attacker, the attacking city
// fell to the defender (the player's lost war), or both cities stayed with
// their owners (the attacker stopped or gave up: the defender held).
enum class BattleEnd { Conquest, LostWar, Held };

// Count one battle of the attacking faction against the defender's colour
// (read before the battle).  The attacker wins a conquest; the defender wins
// every other end.
void TallyBattle(BattleTally& tally, int attacker, int defenderColour, BattleEnd end);

// A battle as its first round begins: who fights, over which cities, and
// the armies on both sides then.
struct BattleStart {
    int attacker = 0;        // the attacking faction
    int defenderColour = 0;  // the target's owner colour, read before the battle
    int target = 0, source = 0;
    int attackerArmies = 0, defenderArmies = 0;
};
BattleStart StartOfBattle(const Game& game, int attacker, int defenderColour, int target,
                          int source);
// The battle ends, its last round fought and nothing moved yet: it is
// counted (TallyBattle) and the game's observer is told of it.  Reads the
// armies only; no draw, wait or random number.
void BattleEnds(Game& game, const BattleStart& start, BattleEnd end);

}  // namespace veldoria
