// One battle of the computer's attack phase, round by round on the map, and
// the conquest that ends it when the defender falls.
#pragma once

#include "computer/computer.h"

namespace veldoria {

// The two follow-ups a conquest asks for: go on from the conquered city
// (follow-on) and look at the candidate that started the chain again
// (revisit).  Cleared at the start of the phase and when acted on.
struct AttackMarks {
    bool followOn = false;
    bool revisit = false;
};

// Attacker fights view.target until it conquers it or gives up.  Returns
// the current attacker afterwards: the conquered city when the conquest set
// the follow-on mark, the attacker otherwise.
int FightBattle(Game& game, int colour, int attacker, const AttackerView& view, AttackMarks& marks);

}  // namespace veldoria
