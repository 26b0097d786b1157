// The options of the command prompt: sound, scores, new game, quit.
#include "game/map.h"
#include "human/commands.h"
#include "scores/score_view.h"

namespace veldoria {

// Choices that leave the turn return at once; the sound toggle and R fall out of the switch to the
// shared redraw at the end. The keys offered to GETKEY match the hints, so only R reaches the
// default.
TurnStep OptionsDialog(Game& game) {
    game.input.FLUSHKEYS();
    ClearMessageArea(game);
    MessageLine(game, "VELDORIA OPTIONS ?", 4, 14);
    KeyHintLine(game, "1=SOUND/TOGGLE   ", 5, "1", 11);
    KeyHintLine(game, "2=VIEW SCORES    ", 6, "2", 11);
    KeyHintLine(game, "3=NEW GAME 4=QUIT", 7, "34", 11);
    KeyHintLine(game, "R=RETURN TO GAME ", 8, "R", 14);
    const char key = game.input.GETKEY("1234Rr");
    ClearMessageArea(game);
    switch (key) {
        case '1':
            game.state.SoundOff = game.state.SoundOff == 0 ? 1 : 0;
            break;
        case '2':
            return ScoreView(game);
        case '3':
            return TurnStep::To(Phase::NewGame);
        case '4':
            return TurnStep::To(Phase::QuitHandOver);
        default:
            break;
    }
    // The message area was cleared above and Reprompt redraws only the key hint, so the action
    // line must be put back here.
    MessageLine(game, " ACTION ?:         ", 5);
    return TurnStep::ToReprompt();
}

}  // namespace veldoria
