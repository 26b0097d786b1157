// The scoreboard window over the map: the table of games won and lost at
// every level.
#pragma once

#include "game/game.h"
#include "scores/score_file.h"

namespace veldoria {

// Draw the window and wait for the player.  With ViewOnly 0 (a game has
// ended) it asks for a new game or the quit and leaves to that phase; with
// ViewOnly 1 it waits for any key, puts the map back exactly as it was,
// clears ViewOnly and goes back to the command prompt's Reprompt.
TurnStep Scoreboard(Game& game, const ScoreTable& table);

}  // namespace veldoria
