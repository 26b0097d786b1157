// The computer's attack phase: which of the faction's cities attack which
// foreign neighbours, candidate by candidate, with conquests rolling on from
// the city just taken.
#include <vector>

#include "computer/battle.h"
#include "computer/computer.h"
#include "computer/tables.h"
#include "game/map.h"

namespace veldoria {

AttackerView EvaluateAttacker(const Game& game, int attacker, int colour) {
    AttackerView view;
    int fewest = 0;
    for (int n : AttackOrder[attacker]) {
        if (n == 0 || OwnerColour(game, n) == colour) continue;
        const int armies = game.state.Armies[n];
        if (!view.hasForeign || armies < fewest) {
            view.target = n;
            fewest = armies;
        }
        if (!view.hasForeign || armies >= view.most) {
            view.strongest = n;
            view.most = armies;
        }
        view.hasForeign = true;
    }
    return view;
}

bool ComputerAttacks(int m, int q, int a, int t) {
    if (a < 2) return false;
    switch (m) {
        case 1:
            return a >= 2 * t;
        case 2:
            return a > 2 * t;
        case 3:
            return a >= 2 * t - 1;
        case 4:
            return a >= 2 * t - q;
        case 5:
            return a > t;
        default:
            return false;
    }
}

void ComputerAttackPhase(Game& game, int faction) {
    const int colour = FactionColour[faction];
    auto& armies = game.state.Armies;
    AttackMarks marks;
    game.input.RESEED();
    if (game.input.RandomBelow(14) + 1 == 13) return;
    const int h = game.input.RandomBelow(2) + 1 + 3;
    std::vector<int> candidates;
    for (int i = 1; i <= kCities; ++i)
        if (OwnerColour(game, i) == colour && armies[i] > h) candidates.push_back(i);

    for (int candidate : candidates) {
        int attacker = candidate;
        for (;;) {
            const AttackerView view = EvaluateAttacker(game, attacker, colour);
            // Without a foreign neighbour the candidate is done, and any mark
            // left set waits for the next evaluation that gets this far.
            if (!view.hasForeign) break;
            const int m = game.input.RandomBelow(5) + 1;
            const int q = game.input.RandomBelow(4) + 1;
            if (ComputerAttacks(m, q, armies[attacker], armies[view.target]))
                attacker = FightBattle(game, colour, attacker, view, marks);
            if (marks.followOn) {
                marks.followOn = false;
                continue;
            }
            if (marks.revisit) {
                marks.revisit = false;
                attacker = candidate;
                continue;
            }
            break;
        }
    }
}

}  // namespace veldoria
