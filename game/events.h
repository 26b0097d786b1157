#pragma once

#include "game/game.h"

namespace veldoria {

// A rebellion, an earthquake, a flood or good weather at the start of the
// current faction's turn: announced, flashed on the map, armies changed.
void IslandEvent(Game& game);

}  // namespace veldoria
