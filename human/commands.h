// The commands and small dialogs of the player's command prompt.  Each one
// returns where the turn goes next: the prompt drawn whole, its second entry
// Reprompt, or out of the player's turn.
#pragma once

#include "game/game.h"

namespace veldoria {

// A: target and source typed, checked, then the battle.  Back to the prompt
// when cancelled, refused, stopped or won; the turn ends after a lost war.
TurnStep AttackCommand(Game& game);
// M: source, destination and number typed; a done move (or one refused for
// the 9999 limit) ends the turn, a cancelled one goes back to the prompt.
TurnStep MoveCommand(Game& game);
// S: the speed gauge; one key, F faster or L slower, then the prompt.
TurnStep SpeedDialog(Game& game);
// O: sound toggle, score view, new game, quit, or return.
TurnStep OptionsDialog(Game& game);
// H: the command list until a key is pressed, then Reprompt.
TurnStep HelpText(Game& game);

}  // namespace veldoria
