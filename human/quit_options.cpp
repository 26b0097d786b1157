// The watcher's quit options, opened by "#" at a turn boundary.  The order
// is left in ResumeCode for the turn cycle to carry out.
#include "game/map.h"
#include "game/phases.h"
#include "human/end_choices.h"

namespace veldoria {

void QuitOptions(Game& game) {
    game.input.FLUSHKEYS();
    ClearMessageArea(game);
    game.Tone(600, 0.5f);
    game.display.FONT8();
    const char key = AskEndChoice(game, "QUIT OPTIONS:      ");
    switch (key) {
        case '1':
            // Recorded as a loss: faction 3 stands as the current faction.
            game.state.CurrentFaction = 3;
            game.state.ResumeCode = Resume::RecordLoss;
            break;
        case '2':
        case '3':
            StartWatching(game, key == '3');
            game.state.ResumeCode = Resume::WatchOn;
            break;
        case '4':
            game.state.ResumeCode = Resume::NewGame;
            break;
        default:
            game.state.ResumeCode = Resume::QuitProgram;
            break;
    }
}

}  // namespace veldoria
