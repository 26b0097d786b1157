// The attack command: the player types the city to attack and the city of
// the faction whose turn it is to attack from, both digit by digit; the
// checks then decide whether the battle is fought.
#include <optional>
#include <string>

#include "game/map.h"
#include "human/battle.h"
#include "human/commands.h"
#include "human/key_entry.h"

namespace veldoria {

namespace {

// The city to attack.  Any wrong key cancels; so does a number above 43 or
// a third digit, as soon as it is typed.
std::optional<int> TargetEntry(Game& game) {
    ClearMessageArea(game);
    MessageLine(game, "CITY/ATTACK ?:    ", 4);
    std::string digits;
    for (;;) {
        const KeyEvent key = ReadCityKey(game, digits);
        if (IsEnter(key) && !digits.empty()) return DigitsValue(digits);
        if (!IsDigit(key)) return std::nullopt;
        digits += static_cast<char>(key.character);
        MessageLine(game, "CITY/ATTACK ?: " + digits, 4);
        if (DigitsValue(digits) > kCities || digits.size() == 3) return std::nullopt;
    }
}

// The city to attack from.  Any wrong key cancels, and so does a third
// digit; the number itself is checked by the caller.
std::optional<int> SourceEntry(Game& game) {
    MessageLine(game, "  CITY/FROM ?:    ", 6);
    std::string digits;
    for (;;) {
        const KeyEvent key = ReadCityKey(game, digits);
        if (IsEnter(key)) {
            if (digits.empty()) return std::nullopt;
            return DigitsValue(digits);
        }
        if (!IsDigit(key)) return std::nullopt;
        digits += static_cast<char>(key.character);
        MessageLine(game, "  CITY/FROM ?: " + digits, 6);
        if (digits.size() == 3) return std::nullopt;
    }
}

}  // namespace

TurnStep AttackCommand(Game& game) {
    const std::optional<int> target = TargetEntry(game);
    // 0 (or 00) names no city: refused before the map is read with it.
    if (!target || !IsCity(*target)) {
        game.ErrorTone();
        return TurnStep::ToPrompt();
    }
    const int t = *target;
    // The faction's own city is not attacked.
    if (game.display.PIXEL(CityX[t] - 1, CityY[t]) == TurnColour(game)) {
        game.ErrorTone();
        return TurnStep::ToPrompt();
    }
    const std::optional<int> source = SourceEntry(game);
    if (!source) {
        game.ErrorTone();
        return TurnStep::ToPrompt();
    }
    const int s = *source;
    // The neighbour test comes first: a number that names no city has no
    // neighbours, so nothing below reads a table with it.
    if (AreNeighbours(t, s) != 1 || OwnerColour(game, s) != TurnColour(game)) {
        game.ErrorTone();
        return TurnStep::ToPrompt();
    }
    if (game.state.Armies[s] < 2 || game.state.Armies[s] < game.state.Armies[t]) {
        game.RefusalTone();
        return TurnStep::ToPrompt();
    }
    return Battle(game, t, s);
}

}  // namespace veldoria
