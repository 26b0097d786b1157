// The chronicle's view for a game: the island map the start-up checked,
// with the cities' areas on it.
#pragma once

#include "frontend/chronicle_view.h"
#include "game/game.h"

namespace veldoria {

// The view on the game's island map; without a map (before the start-up
// read one) the view shows the cities as boxes.
ChronicleView ChronicleViewOf(const Game& game);

}  // namespace veldoria
