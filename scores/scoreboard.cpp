#include "scores/scoreboard.h"

#include "game/map.h"

namespace veldoria {

namespace {

// The window with its black band between two cyan outlines, the title, the
// column heads and one row per level.
void DrawScoreWindow(Game& game, const ScoreTable& table) {
    Display& d = game.display;
    d.FILLBOX(160, 160, 490, 320, 1);
    d.BOX(161, 161, 489, 319, 3);
    d.BOX(165, 164, 485, 316, 3);
    d.FLOODFILL(162, 163, 0, 3);
    game.input.FLUSHKEYS();
    d.FONT16();
    d.TEXTCELL(" VELDORIA SCOREBOARD ", 10, 30, 10, 1);
    d.FONT14();
    d.TEXTCELL("LEVEL     WON      LOST      PERCENTAGE", 13, 22, 15, 1);
    for (int level = 1; level <= kScoreLevels; ++level) {
        // The random level "?" stands one row apart from the chosen levels.
        const int row = level < kScoreLevels ? level + 14 : 22;
        d.TEXTCELL(ScoreRowText(level, table.Won[level], table.Lost[level]), row, 22, 15, 1);
    }
}

}  // namespace

TurnStep Scoreboard(Game& game, const ScoreTable& table) {
    const SavedBlock under = game.display.SAVEBLOCK(160, 130, 490, 344);
    DrawScoreWindow(game, table);
    if (game.state.ViewOnly == 0) {
        KeyHintText(game, " <N>EW GAME      <Q>UIT GAME ", 204, 330, "NQ", 15, 0);
        const char key = game.input.GETKEY("NnQq");
        return TurnStep::To(key == 'N' ? Phase::NewGame : Phase::QuitHandOver);
    }
    KeyHintText(game, "       < PRESS ANY KEY >     ", 204, 330, "\r", 15, 0);
    game.input.WAITSECONDS(1);
    game.input.FLUSHKEYS();
    game.input.ANYKEY();
    game.display.RESTOREBLOCK(160, 130, under);
    game.state.ViewOnly = 0;
    game.display.FONT8();
    return TurnStep::ToReprompt();
}

}  // namespace veldoria
