// The dialog offered once the Olympians (in a game of several people, every
// person's faction) have lost every city: concede,
// watch the computer factions play on (slowly or fast), new game or quit.
#include "game/map.h"
#include "game/phases.h"
#include "human/end_choices.h"

namespace veldoria {

char AskEndChoice(Game& game, std::string_view title) {
    MessageLine(game, title, 4, 2);
    KeyHintLine(game, "1=Concede(Recorded)", 5, "1");
    KeyHintLine(game, "2=Continue Play   ", 6, "2");
    KeyHintLine(game, "3=FAST! Continue   ", 7, "3", 14);
    KeyHintLine(game, "4=New Game  5=Quit ", 8, "45");
    const char key = game.input.GETKEY("12345");
    ClearMessageArea(game);
    return key;
}

void StartWatching(Game& game, bool fast) {
    game.state.WatchMode = 1;
    game.state.QuitHintPending = 1;
    if (fast) game.state.FastMode = 1;
}

Phase EliminatedDialog(Game& game) {
    game.display.FONT8();
    game.Tone(600, 0.5f);
    game.input.FLUSHKEYS();
    ClearMessageArea(game);
    const char key = AskEndChoice(game, "YOU ARE ELIMINATED");
    switch (key) {
        case '1':
            // Faction 3 as the current faction makes the result a loss,
            // whoever holds the island.
            game.state.CurrentFaction = 3;
            return Phase::RecordResult;
        case '2':
        case '3':
            StartWatching(game, key == '3');
            return Phase::TurnStart;
        case '4':
            return Phase::NewGame;
        default:
            return Phase::QuitHandOver;
    }
}

}  // namespace veldoria
