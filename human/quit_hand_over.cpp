// Quitting hands over to the companion file; the game never runs another
// program, so the hand-over shows its closing screen and the game ends.
#include "game/phases.h"

namespace veldoria {

Phase QuitHandOver(Game& game) {
    game.input.RUNPROGRAM("VELDOR3.OVL", game.display);
    return Phase::End;
}

}  // namespace veldoria
