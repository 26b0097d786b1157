#pragma once

#include "game/game.h"

namespace veldoria {

// The one-key command prompt of the player's turn, entered after placement.
// Runs commands until the turn ends and returns the phase that follows.
Phase CommandPrompt(Game& game);

}  // namespace veldoria
