// The move command: armies from one of the faction's cities to a
// neighbouring one.
// A done move is the last thing of the player's turn.
#include <optional>
#include <string>

#include "game/map.h"
#include "human/commands.h"
#include "human/key_entry.h"

namespace veldoria {

namespace {

// A city number for the move, drawn after the prompt at the row given.  A
// key after the third digit, any wrong key and Enter on nothing cancel.
std::optional<int> CityEntry(Game& game, const std::string& prompt, int row) {
    std::string digits;
    for (;;) {
        const KeyEvent key = ReadCityKey(game, digits);
        if (digits.size() == 3) return std::nullopt;
        if (IsEnter(key)) {
            if (digits.empty()) return std::nullopt;
            return DigitsValue(digits);
        }
        if (!IsDigit(key)) return std::nullopt;
        digits += static_cast<char>(key.character);
        MessageLine(game, prompt + digits, row);
    }
}

// The number of armies to move, or nothing when the command is cancelled.
// A wrong key and a number that would empty the source restart the entry.
std::optional<int> NumberEntry(Game& game, int source) {
    for (;;) {
        MessageLine(game, "HOW MANY ?:      ", 8);
        std::string digits;
        bool restart = false;
        while (!restart) {
            const KeyEvent key = ReadCountKey(game);
            if (digits.size() == 5) return std::nullopt;
            if (IsEnter(key)) {
                if (digits.empty()) return std::nullopt;
                const int n = DigitsValue(digits);
                if (n == 0) return std::nullopt;
                if (n < game.state.Armies[source]) return n;
                restart = true;  // at least one army stays behind
            } else if (!IsDigit(key)) {
                restart = true;
            } else {
                digits += static_cast<char>(key.character);
                MessageLine(game, "HOW MANY ?:" + digits, 8);
            }
        }
        game.ErrorTone();
    }
}

TurnStep Cancel(Game& game) {
    game.ErrorTone();
    return TurnStep::ToPrompt();
}

}  // namespace

TurnStep MoveCommand(Game& game) {
    GameState& state = game.state;
    ClearMessageArea(game);
    MessageLine(game, "MOVE FROM ?:       ", 4);
    const std::optional<int> source = CityEntry(game, "MOVE FROM ?: ", 4);
    // A number that names no city is refused before any table is read.
    if (!source || !IsCity(*source)) return Cancel(game);
    const int s = *source;
    const int colour = TurnColour(game);
    if (state.Armies[s] < 2 || OwnerColour(game, s) != colour) return Cancel(game);

    MessageLine(game, "MOVE WHERE ?:    ", 6);
    const std::optional<int> destination = CityEntry(game, "MOVE WHERE ?: ", 6);
    if (!destination || !IsCity(*destination)) return Cancel(game);
    const int d = *destination;
    if (OwnerColour(game, d) != colour || AreNeighbours(d, s) != 1) return Cancel(game);

    const std::optional<int> number = NumberEntry(game, s);
    if (!number) return Cancel(game);
    const int n = *number;

    // The destination may not pass 9999 armies: the warning beep, and the
    // turn is over with nothing moved.
    if (state.Armies[d] + n > kMaxArmies) {
        game.input.BEEP();
        return TurnStep::To(Phase::NextTurn);
    }
    state.Armies[d] = static_cast<std::int16_t>(state.Armies[d] + n);
    state.Armies[s] = static_cast<std::int16_t>(state.Armies[s] - n);
    game.display.TEXTPIXEL("    ", CityX[d], CityY[d] + 10, 15, colour);
    game.display.TEXTPIXEL("    ", CityX[s], CityY[s] + 10, 15, colour);
    DrawArmyLabel(game, d, colour, false);
    DrawArmyLabel(game, s, colour, false);
    game.input.WAITSECONDS(1);
    game.ErrorTone();  // the closing sound of the move
    return TurnStep::To(Phase::NextTurn);
}

}  // namespace veldoria
