#pragma once

#include "game/game.h"

namespace veldoria {

// The rule for new armies: one for every three cities held (at least two),
// plus the bonus of every region held whole.  Sets Reinforcements (400 when
// the faction holds no city, 1000 when it holds all 43) and HumanHoldsCity.
void CountReinforcements(Game& game, int faction);

}  // namespace veldoria
