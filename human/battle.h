// The battle of the player's attack: dice rounds fought in batches, ending in
// a conquest, a lost war, or the player's stop.
#pragma once

#include "game/game.h"

namespace veldoria {

// Rounds fought before the player is asked whether to go on, from the
// current armies of the target and the source.
int BatchSize(int targetArmies, int sourceArmies);

// One round's result on the armies: the target loses one army when the
// defender's die is below the attacker's, otherwise (ties included) the
// source loses one.  A count never goes below 0.
void ApplyRound(GameState& state, int target, int source, int attackerDie, int defenderDie);

// The battle of the player's city source (of the faction whose turn it is)
// against its neighbour target, both already checked.  Returns to the
// prompt after a stop or a conquest and ends the turn after a lost war.
TurnStep Battle(Game& game, int target, int source);

// The owner colours read during the battle's last round, at the point
// (CityX, CityY - 1) of each city.
struct BattleColours {
    int target = 0;
    int source = 0;
};

// The target has fallen: it turns blue and armies move in from the source.
TurnStep Conquest(Game& game, int target, int source);
// The source is down to 1 army and passes to the defender; the turn ends.
TurnStep LostWar(Game& game, int source, BattleColours colours);
// Asks how many armies move into the conquered target until a valid number
// is typed; at least one army stays in the source.
void MoveIn(Game& game, int target, int source);

}  // namespace veldoria
