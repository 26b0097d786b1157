// Small helpers for the player's typed entries: every number is typed digit
// by digit, Enter closes it, and a number that names no city is refused
// before any table is read with it.
#pragma once

#include <string>

#include "game/game.h"
#include "game/island.h"
#include "platform/host.h"

namespace veldoria {

// The faction whose player's turn it is: the Olympians in the one-player
// game, any faction a person plays in a game of several.  The player's turn
// is only ever entered for a person's faction; anything else is taken for
// the Olympians, the one player there always is.
inline int TurnFaction(const Game& game) {
    const int faction = game.state.CurrentFaction;
    return game.players.IsPerson(faction) ? faction : kOlympians;
}
// Its colour on the map: the Olympians' dark blue in the one-player game.
inline int TurnColour(const Game& game) {
    return FactionColour[TurnFaction(game)];
}

// Enter is character 13 together with scan code 28.
inline bool IsEnter(const KeyEvent& key) {
    return key.character == 13 && key.scan == 28;
}

// The digit keys are characters 48 to 57.
inline bool IsDigit(const KeyEvent& key) {
    return key.character >= '0' && key.character <= '9';
}

// The value of a text of digits; an empty text is 0.  Entries keep at most
// five digits, so the value always fits.
inline int DigitsValue(const std::string& digits) {
    int value = 0;
    for (char ch : digits) value = value * 10 + (ch - '0');
    return value;
}

// A key of a city number's entry: before the first digit the game waits for a
// city, after it for more digits and Enter.
inline KeyEvent ReadCityKey(Game& game, const std::string& digits) {
    game.input.Expect(digits.empty() ? Input::CityNumber() : Input::Digits());
    return game.input.READKEY();
}

// A key of a count's entry: digits and Enter.
inline KeyEvent ReadCountKey(Game& game) {
    game.input.Expect(Input::Digits());
    return game.input.READKEY();
}

// 1 to 43: the number names a city and may index the island's tables.
inline bool IsCity(int number) {
    return number >= 1 && number <= kCities;
}

}  // namespace veldoria
