// The phase loop: the one place that knows every phase.
#include "game/phases.h"

namespace veldoria {

// The names are string literals, so the pointer stays valid for the whole run and must not be
// freed. "?" answers a value that is no enumerator.
const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::StartUp:
            return "StartUp";
        case Phase::NewGame:
            return "NewGame";
        case Phase::NextTurn:
            return "NextTurn";
        case Phase::TurnStart:
            return "TurnStart";
        case Phase::PlayerTurn:
            return "PlayerTurn";
        case Phase::ComputerTurn:
            return "ComputerTurn";
        case Phase::EliminatedDialog:
            return "EliminatedDialog";
        case Phase::WinScreen:
            return "WinScreen";
        case Phase::RecordResult:
            return "RecordResult";
        case Phase::QuitHandOver:
            return "QuitHandOver";
        case Phase::End:
            return "End";
    }
    return "?";
}

// Runs one phase to its end and hands back the phase it chose. Phases return their successor
// instead of calling it, so the call stack does not grow from turn to turn.
Phase Step(Game& game, Phase phase) {
    game.phase = phase;
    // Told before the phase acts: at NewGame the observer still sees the old state, which NewGame
    // then wipes.
    if (game.observer != nullptr) game.observer->PhaseBegins(game, phase);
    switch (phase) {
        case Phase::StartUp:
            return StartUp(game);
        case Phase::NewGame:
            return NewGame(game);
        case Phase::NextTurn:
            return NextTurn(game);
        case Phase::TurnStart:
            return TurnStart(game);
        case Phase::PlayerTurn:
            return PlayerTurn(game);
        case Phase::ComputerTurn:
            return ComputerTurn(game);
        case Phase::EliminatedDialog:
            return EliminatedDialog(game);
        case Phase::WinScreen:
            return WinScreen(game);
        case Phase::RecordResult:
            return RecordResult(game);
        case Phase::QuitHandOver:
            return QuitHandOver(game);
        case Phase::End:
            return Phase::End;
    }
    // Reached only by a value outside the enumeration; End makes Run stop.
    return Phase::End;
}

// If StartUp returns End, Step runs just once.
void Run(Game& game) {
    Phase phase = Phase::StartUp;
    while (phase != Phase::End) phase = Step(game, phase);
    // Step is never called with End here, so the observer hears of no End phase and game.phase
    // would otherwise keep the last phase run.
    game.phase = Phase::End;
}

}  // namespace veldoria
