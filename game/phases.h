// Every phase of the game, each in the file named after it.  A phase returns
// the phase that follows it; the loop in game/run.cpp runs them.
#pragma once

#include "game/game.h"

namespace veldoria {

Phase StartUp(Game& game);           // game/startup.cpp
Phase NewGame(Game& game);           // game/new_game.cpp
Phase NextTurn(Game& game);          // game/turn_cycle.cpp
Phase TurnStart(Game& game);         // human/turn_start.cpp
Phase PlayerTurn(Game& game);        // human/placement.cpp, then the command prompt
Phase ComputerTurn(Game& game);      // computer/computer_turn.cpp
Phase EliminatedDialog(Game& game);  // human/eliminated.cpp
Phase WinScreen(Game& game);         // scores/win_screen.cpp
Phase RecordResult(Game& game);      // scores/record_result.cpp
Phase QuitHandOver(Game& game);      // human/quit_hand_over.cpp

// The watcher's quit options, opened by "#" at a turn boundary: not a phase
// of its own, it leaves its order in ResumeCode for the turn cycle.
void QuitOptions(Game& game);  // human/quit_options.cpp

}  // namespace veldoria
