// Large lettering for the title and farewell pictures: letters drawn as
// strokes with a round brush, with an outline, a shadow and a highlight.
#pragma once

#include "tools/mapgen/canvas.h"

namespace veldoria::mapart {

struct LetterStyle {
    double height;  // pixels from top to bottom of a capital
    double brush;   // radius of the stroke
    int fill, outline, shadow, highlight;
    int lowerFill;  // the fill below the middle of the letters
};

// Draws text (capitals and blanks) with its top-left corner at (x, y).
void DrawLettering(Canvas& canvas, const char* text, double x, double y, const LetterStyle& style);
// Width in pixels of text drawn with DrawLettering.
double LetteringWidth(const char* text, const LetterStyle& style);

}  // namespace veldoria::mapart
