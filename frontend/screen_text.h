// The game's words read back from its screen: the glyphs of the 8-pixel
// font found in the pixels, as a player reads them.  The headless runner's
// dump shows the message area this way, and the web page offers the same
// words as text for small screens and screen readers.
#pragma once

#include <string>

#include "platform/screen.h"

namespace veldoria {

// The text of one text row of the 8-pixel font read back from the glyphs on
// the screen, columns first..last (from 1), trailing blanks trimmed.  A cell
// that matches no glyph in any two colours reads as '?'.
std::string ReadTextRow(const Screen& screen, int row, int first = 39, int last = 57);

// The same for cells of text whose first cell's top-left corner is (x, y),
// such as the labels on the map.
std::string ReadTextAt(const Screen& screen, int x, int y, int cells);

// What the screen says to the player now, one line a row, blank rows left
// out: on the graphics screen the message area's rows 4 to 8 (the prompt and
// the dialogs), on the text screen its rows.  In the player's words: runs of
// blanks are one blank, a key hint's brackets are dropped ("<A>TTACK" reads
// "ATTACK"), and a cell that shows no letter says nothing.
std::string SpokenText(const Screen& screen);

}  // namespace veldoria
