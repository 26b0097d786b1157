#pragma once

#include "game/game.h"

namespace veldoria {

// The score table viewed from the options during play; the map under the
// window is restored exactly.  Ends in Reprompt.
TurnStep ScoreView(Game& game);

}  // namespace veldoria
