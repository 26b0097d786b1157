// The map as the record of the game: owners are the colours of the cities'
// areas, armies are shown in the labels.  These are the drawing conventions
// every part of the rules shares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace veldoria {

// The rectangle where every prompt and message is written.
inline constexpr int kMessageX1 = 301, kMessageY1 = 17, kMessageX2 = 457, kMessageY2 = 66;
// The faction panel's rows, one per faction (index 1..4), and its columns.
inline constexpr int kPanelRowY[kFactions + 1] = {0, 23, 38, 53, 68};
inline constexpr int kPanelNameX = 508;
inline constexpr int kPanelCountX = 480;

// Colour of the city's owner point (CityX - 1, CityY - 1).
int OwnerColour(const Game& game, int city);
// Give the city's area a colour with a flood fill from its owner point.  The
// labels are not redrawn; the caller draws them afterwards.
void PaintCity(Game& game, int city, int colour);
// Paint the city's area in a flash colour, the owner it shows now noted in
// Game::flashOwners, and paint it back in the colour given (its owner's).
void FlashCity(Game& game, int city, int flashColour);
void EndFlash(Game& game, int city, int colour);
// The city's owner colour as the rules hold it at this moment: the owner
// point's colour, or for a city in the middle of a flash the colour noted.
int HeldOwnerColour(const Game& game, int city);
// Paint the message area black.
void ClearMessageArea(Game& game);
// Count every faction's cities on the map and redraw the faction panel.
void DrawFactionPanel(Game& game);
// Redraw the panel's names as 14-character labels, the marked faction's
// ending in "<-".  With turnMarker the map's turn marker around (304, 14) is
// filled with the marked faction's colour right after its label is drawn.
void DrawPanelLabels(Game& game, int marked, bool turnMarker);

// The text with every character of code 32 or less removed from both ends.
std::string STRIP(std::string_view text);
// A number's decimal digits without any blank, as labels and prompts show it.
std::string NumberText(int value);
// A number's signed text form: a leading blank for zero and positive numbers,
// "-" for negative ones, no trailing blank.
std::string SignedText(int value);

// The city's label: its number, followed by " *" for a production centre.
std::string CityLabelText(const GameState& state, int city);
bool IsProductionCentre(const GameState& state, int city);
// Draw the city label at (CityX, CityY), white on the colour given.
void DrawCityLabel(Game& game, int city, int background);
// Draw Armies(city) as the army label at (CityX, CityY + 10), white on the
// colour given; with blankFirst the four-blank erase is drawn before it.
void DrawArmyLabel(Game& game, int city, int background, bool blankFirst);

// A message line at column 39 of the message area, in the current font.
void MessageLine(Game& game, std::string_view text, int row, int fg = 15, int bg = 0);
// Where a key stands as a hint in a line: the first place the character
// stands alone, not inside a word ("N" of "Y/N", not of "AGAIN"; "A" of
// "<A>TTACK", not "S" of "S<L>OWER"); npos when it stands nowhere alone.
std::size_t HintColumn(std::string_view text, char key);
// A message line that shows keys to press: each key of keys is marked as a
// key hint where it stands as a hint (HintColumn), so a pointer can press it;
// "\r" marks the whole text as Enter (a "press any key" line).
void KeyHintLine(Game& game, std::string_view text, int row, std::string_view keys, int fg = 15,
                 int bg = 0);
// The same with the text's top-left corner at pixel (x, y).
void KeyHintText(Game& game, std::string_view text, int x, int y, std::string_view keys, int fg,
                 int bg);

}  // namespace veldoria
