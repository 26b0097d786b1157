// The two ends of a battle: the conquest of the target, into which armies
// then move, and the lost war, in which the source falls to the defender.
#include <string>

#include "game/map.h"
#include "human/battle.h"
#include "human/key_entry.h"

namespace veldoria {

TurnStep LostWar(Game& game, int source, BattleColours colours) {
    game.ErrorTone();
    // The city number is blanked and redrawn around the fill; a production
    // centre's " *" behind it stays.
    game.display.TEXTPIXEL("  ", CityX[source], CityY[source], 15, colours.source);
    game.display.FLOODFILL(CityX[source], CityY[source] + 10, colours.target, 15);
    game.display.TEXTPIXEL(NumberText(source), CityX[source], CityY[source], 15, colours.target);
    game.Tone(200, 0.1f);
    const std::string blanks(19, ' ');
    for (int row : {4, 5, 6, 8}) MessageLine(game, blanks, row);
    MessageLine(game, "   LOST WAR !!  ", 6);
    game.input.WAITTICKS(game.state.Speed);
    game.Tone(200, 1.0f);
    game.input.WAITSECONDS(2);
    MessageLine(game, std::string(16, ' '), 6);
    return TurnStep::To(Phase::NextTurn);
}

void MoveIn(Game& game, int target, int source) {
    GameState& state = game.state;
    for (;;) {
        MessageLine(game, "MOVE/MANY ?:       ", 6);
        std::string digits;
        for (;;) {
            const KeyEvent key = ReadCountKey(game);
            if (digits.size() == 5) {
                game.ErrorTone();
                break;
            }
            if (IsEnter(key)) {
                if (digits.empty()) {
                    game.ErrorTone();
                    break;
                }
                const int n = DigitsValue(digits);
                if (n == 0) break;
                // At least one army stays behind.
                if (n >= state.Armies[source]) {
                    game.ErrorTone();
                    break;
                }
                state.Armies[target] = static_cast<std::int16_t>(n);
                state.Armies[source] = static_cast<std::int16_t>(state.Armies[source] - n);
                return;
            }
            if (!IsDigit(key)) {
                game.ErrorTone();
                break;
            }
            digits += static_cast<char>(key.character);
            MessageLine(game, "MOVE/MANY ?: " + digits, 6);
        }
    }
}

TurnStep Conquest(Game& game, int target, int source) {
    GameState& state = game.state;
    const int colour = TurnColour(game);
    game.display.TEXTPIXEL("    ", CityX[target], CityY[target] + 10, 15, colour);
    game.display.TEXTPIXEL(NumberText(target), CityX[target], CityY[target], 15, colour);
    game.display.FLOODFILL(CityX[target], CityY[target] + 10, colour, 15);
    DrawFactionPanel(game);
    if (state.Armies[source] == 2) {
        state.Armies[target] = 1;
        state.Armies[source] = 1;
    } else if (state.Armies[source] > 2) {
        ClearMessageArea(game);
        MessageLine(game, SignedText(state.Armies[source]) + " ARMIES ", 8);
        MoveIn(game, target, source);
    }
    // A source down to 1 army (only when the target stood empty from the
    // start) has none to spare: nobody moves in.
    DrawFactionPanel(game);
    game.display.TEXTPIXEL("    ", CityX[target], CityY[target] + 10, 15, colour);
    game.display.TEXTPIXEL("    ", CityX[source], CityY[source] + 10, 15, colour);
    DrawArmyLabel(game, target, colour, false);
    DrawArmyLabel(game, source, colour, false);
    game.input.WAITSECONDS(1);
    game.Tone(100, 0.1f);
    return TurnStep::ToPrompt();
}

}  // namespace veldoria
