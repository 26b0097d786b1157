#include "scores/score_view.h"

#include <optional>
#include <string>

#include "game/map.h"
#include "scores/score_file.h"
#include "scores/scoreboard.h"

namespace veldoria {

TurnStep ScoreView(Game& game) {
    // Viewing only reads: a damaged file is shown as no scores and left for
    // the end of the game to keep and replace.
    std::optional<ScoreTable> table;
    if (game.input.FILEEXISTS(kScoreFileName) == -1) {
        const std::optional<std::string> bytes =
            game.input.ReadFile(kScoreFileName, kScoreFileLimit);
        if (bytes) table = ParseScoreFile(*bytes);
    }
    if (!table) {
        game.Tone(500, 0.5f);
        MessageLine(game, " NO SCORES RECORDED", 5, 14, 0);
        game.input.WAITSECONDS(2);
        MessageLine(game, " ACTION ?:         ", 5, 15, 0);
        return TurnStep::ToReprompt();
    }
    game.state.ViewOnly = 1;
    return Scoreboard(game, *table);
}

}  // namespace veldoria
