// The start of every faction's turn, the computer factions' included.
#include "game/events.h"
#include "game/map.h"
#include "game/phases.h"

namespace veldoria {

Phase TurnStart(Game& game) {
    GameState& state = game.state;
    if (state.Reinforcements == 400) return Phase::NextTurn;  // no city: skipped, nothing drawn
    if (state.Reinforcements == 1000) return Phase::WinScreen;
    if (state.WatchMode == 1 && state.QuitHintPending == 1) {
        state.QuitHintPending = 0;
        KeyHintText(game, "<#>QUIT", 4, 340, "#", 0, 15);
    }
    DrawPanelLabels(game, state.CurrentFaction, true);
    // After an event the counter stands at 14, so the next six turns get no roll.
    if (state.TurnCounter > 20 && state.FastMode == 0) {
        game.input.RESEED();
        if (game.input.RandomBelow(30) + 1 == 2) {
            state.TurnCounter = 14;
            IslandEvent(game);
        }
    }
    return state.CurrentFaction == 1 ? Phase::PlayerTurn : Phase::ComputerTurn;
}

}  // namespace veldoria
