// The one-key command prompt of the player's turn.  It runs commands until
// one of them ends the turn or leaves it for another phase.
#include "human/command_prompt.h"

#include "game/map.h"
#include "game/saved_game.h"
#include "human/commands.h"

namespace veldoria {

namespace {

// What each key of the prompt does.  GETKEY hands back capitals only.
TurnStep Act(Game& game, char key) {
    switch (key) {
        case 'A':
            return AttackCommand(game);
        case 'P':
            return TurnStep::To(Phase::NextTurn);
        case 'S':
            return SpeedDialog(game);
        case 'Q':
            return QuitMenu(game);
        case 'M':
            return MoveCommand(game);
        case 'O':
            return OptionsDialog(game);
        default:
            return HelpText(game);
    }
}

}  // namespace

Phase CommandPrompt(Game& game) {
    TurnStep step = TurnStep::ToPrompt();
    for (;;) {
        if (step.kind == TurnStep::Prompt) {
            ClearMessageArea(game);
            MessageLine(game, " ACTION ?:         ", 5);
        }
        // Reprompt starts here: only the key hint is redrawn.
        KeyHintLine(game, " A-P-S-Q-M-O <H>elp", 7, "APSQMOH");
        const char key = game.input.GETKEY("APSQMmapaqOoHh");
        MessageLine(game, std::string(19, ' '), 7);
        step = Act(game, key);
        if (step.kind == TurnStep::Leave) return step.next;
    }
}

}  // namespace veldoria
