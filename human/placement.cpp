// The player's turn: the announcement, the placement of the reinforcements,
// then the command prompt.
#include "human/placement.h"

#include <algorithm>
#include <string>

#include "game/map.h"
#include "game/phases.h"
#include "human/command_prompt.h"
#include "human/key_entry.h"

namespace veldoria {

namespace {

// The count line: " ARMIES = ", the signed number, one blank that erases the
// last digit of a longer number drawn before.
void DrawArmiesToPlace(Game& game, int armies) {
    MessageLine(game, " ARMIES = " + SignedText(armies) + " ", 4);
}

// The city entry: returns a city of the faction whose turn it is.  A number is checked against
// 1..43 before anything is read with it, so 0 and 44..49 are refused.
int EnterCity(Game& game) {
    for (;;) {
        std::string digits;
        MessageLine(game, std::string(18, ' '), 8);
        MessageLine(game, " DEST/CITY: ?     ", 6);
        bool restart = false;
        while (!restart) {
            const KeyEvent key = ReadCityKey(game, digits);
            if (IsEnter(key) && !digits.empty()) break;
            if (!IsDigit(key)) {
                game.ErrorTone();
                restart = true;
                continue;
            }
            digits += static_cast<char>(key.character);
            MessageLine(game, " DEST/CITY: ? " + digits, 6);
            if (digits.size() == 3) {
                game.ErrorTone();
                restart = true;
            } else if (DigitsValue(digits) > 49) {
                restart = true;  // silently
            }
        }
        if (restart) continue;
        const int city = DigitsValue(digits);
        if (city >= 1 && city <= kCities && OwnerColour(game, city) == TurnColour(game))
            return city;
        game.ErrorTone();
    }
}

// The army entry: returns how many armies to place, 0 to armiesLeft.  An
// empty entry counts as 0.
int EnterArmies(Game& game, int armiesLeft) {
    for (;;) {
        std::string digits;
        MessageLine(game, " NUM./ARMIES: ?    ", 8);
        for (;;) {
            const KeyEvent key = ReadCountKey(game);
            if (IsEnter(key)) return DigitsValue(digits);
            if (!IsDigit(key) || key.character - '0' > armiesLeft) {
                game.ErrorTone();
                break;
            }
            digits += static_cast<char>(key.character);
            MessageLine(game, " NUM./ARMIES: ? " + digits, 8);
            if (DigitsValue(digits) > armiesLeft || digits.size() >= 5) {
                game.ErrorTone();
                break;
            }
        }
    }
}

}  // namespace

void PlacePlayerArmies(Game& game) {
    GameState& state = game.state;
    int armiesLeft = state.Reinforcements;
    DrawArmiesToPlace(game, armiesLeft);
    do {
        const int city = EnterCity(game);
        const int placed = EnterArmies(game, armiesLeft);
        // The armies are taken from those to place even when the city's
        // count stops at the cap.
        armiesLeft -= placed;
        if (armiesLeft > 0) DrawArmiesToPlace(game, armiesLeft);
        const int armies = std::min(state.Armies[city] + placed, kMaxArmies);
        // The count never shrinks here, so the label is not blanked first.
        game.display.TEXTPIXEL(NumberText(armies), CityX[city], CityY[city] + 10, 15,
                               TurnColour(game));
        state.Armies[city] = static_cast<std::int16_t>(armies);
    } while (armiesLeft > 0);
}

Phase PlayerTurn(Game& game) {
    MessageLine(game, "    YOUR TURN ", 5, 11, 0);
    game.input.WAITSECONDS(1);
    ClearMessageArea(game);
    PlacePlayerArmies(game);
    return CommandPrompt(game);
}

}  // namespace veldoria
