// The battle counters of the game's record.
#include "game/tally.h"

namespace veldoria {

void TallyBattle(BattleTally& tally, int attacker, int defenderColour, BattleEnd end) {
    const int defender = FactionOfColour(defenderColour);
    // Guards the indexing below; a defender of 0 is still counted, in entry 0.
    if (attacker < 1 || attacker > kFactions) return;
    ++tally.fought[attacker];
    ++tally.fought[defender];
    // Held credits the defender too, but moves no city. Attacker 2 losing a war against faction 1
    // raises won[1], taken[1] and lost[2].
    ++tally.won[end == BattleEnd::Conquest ? attacker : defender];
    if (end == BattleEnd::Conquest) {
        ++tally.taken[attacker];
        ++tally.lost[defender];
    } else if (end == BattleEnd::LostWar) {
        ++tally.taken[defender];
        ++tally.lost[attacker];
    }
}

}  // namespace veldoria
