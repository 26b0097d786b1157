// Quitting hands over to the companion file; the game never runs another
// program, so the hand-over shows its closing screen and the game ends.
#include "game/phases.h"
#include "platform/file_names.h"

namespace veldoria {

Phase QuitHandOver(Game& game) {
    game.input.RUNPROGRAM(kFarewellPicture, game.display);
    return Phase::End;
}

}  // namespace veldoria
