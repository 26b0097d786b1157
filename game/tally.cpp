// The battle counters of the game's record.
#include "game/tally.h"

#include "game/game.h"

namespace veldoria {

void TallyBattle(BattleTally& tally, int attacker, int defenderColour, BattleEnd end) {
    const int defender = FactionOfColour(defenderColour);
    // An attacker outside 1..4 would index past the counters or charge nobody's slot, so nothing
    // is counted for it. A defender colour of no faction gives 0 and is counted in slot 0.
    if (attacker < 1 || attacker > kFactions) return;
    ++tally.fought[attacker];
    ++tally.fought[defender];
    ++tally.won[end == BattleEnd::Conquest ? attacker : defender];
    if (end == BattleEnd::Conquest) {
        ++tally.taken[attacker];
        ++tally.lost[defender];
    } else if (end == BattleEnd::LostWar) {
        // The roles swap here: if faction 1 attacks faction 3 and loses the war, won[3], taken[3]
        // and lost[1] each go up by one. A held battle changes neither taken nor lost.
        ++tally.taken[defender];
        ++tally.lost[attacker];
    }
}

BattleStart StartOfBattle(const Game& game, int attacker, int defenderColour, int target,
                          int source) {
    // The values follow the member order of BattleStart, so the source's armies come before the
    // target's.
    return {attacker,
            defenderColour,
            target,
            source,
            game.state.Armies[source],
            game.state.Armies[target]};
}

void BattleEnds(Game& game, const BattleStart& start, BattleEnd end) {
    // Counted before the observer test, so the totals grow without an observer too, and an
    // observer finds this battle already in them.
    TallyBattle(game.tally, start.attacker, start.defenderColour, end);
    if (game.observer == nullptr) return;
    FoughtBattle battle;
    battle.attacker = start.attacker;
    battle.defender = FactionOfColour(start.defenderColour);
    battle.city = start.target;
    battle.from = start.source;
    battle.attackerBefore = start.attackerArmies;
    battle.attackerAfter = game.state.Armies[start.source];
    battle.defenderBefore = start.defenderArmies;
    battle.defenderAfter = game.state.Armies[start.target];
    battle.taken = end == BattleEnd::Conquest;
    game.observer->BattleFought(game, battle);
}

}  // namespace veldoria
