#pragma once

#include "game/game.h"

namespace veldoria {

// Offered by the new game when "VELDORIA.SAV" exists: load, don't load or
// erase.  Sets LoadedGame to 1 after a good load.
void SavedGameDialog(Game& game);
// After a load: paint every city, draw its labels and fill Armies.
void RedrawSavedMap(Game& game);
// The quit menu of the command prompt: return, new game, save, quit.
TurnStep QuitMenu(Game& game);

}  // namespace veldoria
