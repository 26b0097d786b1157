// Helpers for the player's-turn tests: reading text back from the screen
// and choosing random states whose first battle round gives chosen dice.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/game.h"

namespace veldoria::test {

// The characters shown in cells of the 8-pixel font from pixel (x, y): a
// pixel of colour fg is a stroke, anything else background.  A cell that
// matches no glyph reads as '?'.
std::string TextAt(const Game& game, int x, int y, int cells, int fg = 15);
// The 19 cells of a message row from column 39, white strokes.
std::string RowText(const Game& game, int row, int fg = 15);
// The text padded with blanks to the 19 cells of a message row.
std::string Row(std::string_view text);
// True when the cells at text row and column show text exactly as TEXTCELL
// draws it in the 8-pixel font, in fg on bg.
bool ShowsText(const Game& game, int row, int col, std::string_view text, int fg, int bg = 0);

// The two dice of a battle round fought at the given tick from the given
// random state: a reseed before each die.
struct Dice {
    int attacker = 0;
    int defender = 0;
};
Dice DiceAt(std::uint32_t state, std::uint32_t ticks);
// A random state (0..255: the reseed keeps only the low 8 bits) whose round
// at the given tick gives dice that satisfy want.  Fails the test if none.
std::uint32_t StateGiving(std::uint32_t ticks, const std::function<bool(Dice)>& want);

}  // namespace veldoria::test
