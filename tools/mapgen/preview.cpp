/*
 * Paints a made-up game over a copy of the map and turns canvases into PPM bytes. The map's pixels
 * go into a Display, the fills, labels and panels are drawn there, and the screen is copied back
 * into a new Canvas. Owners and army numbers come from Hash of the city number.
 */
#include "tools/mapgen/preview.h"

#include <algorithm>

#include "game/island.h"
#include "platform/display.h"

namespace veldoria::mapart {

Canvas DealtPreview(const Canvas& map) {
    Display display;
    display.GRAPHICSMODE();
    std::copy(map.pixels.begin(), map.pixels.end(), display.screen().pixels.begin());
    display.BOX(0, 0, kWidth - 1, kHeight - 1, 15);
    display.FONT8();
    int counts[kFactions + 1] = {};
    for (int c = 1; c <= kCities; ++c) {
        const int faction = int(Hash(c, 0, 77) % kFactions) + 1;
        const int colour = FactionColour[faction];
        ++counts[faction];
        // The fill goes in before the two labels, so the text lies on top of the owner's colour.
        display.FLOODFILL(CityX[c] - 1, CityY[c] - 1, colour, 15);
        const bool centre = c == 5 || c == 17 || c == 30 || c == 38;
        display.TEXTPIXEL(std::to_string(c) + (centre ? " *" : ""), CityX[c], CityY[c], 15, colour);
        // Cities get 1..40 armies, but 23 draws from 1..9999 and so can show a four-digit label.
        display.TEXTPIXEL(std::to_string(1 + Hash(c, 1, 77) % (c == 23 ? 9999 : 40)), CityX[c],
                          CityY[c] + 10, 15, colour);
    }
    const int rows[kFactions + 1] = {0, 23, 38, 53, 68};
    for (int f = 1; f <= kFactions; ++f) {
        std::string label = FactionName[f];
        // Exactly 12 characters put the markers in one column; a longer name would be cut.
        label.resize(12, ' ');
        display.TEXTPIXEL(label + (f == 2 ? "<-" : "  "), 508, rows[f], FactionColour[f], 15);
        display.TEXTPIXEL(std::to_string(counts[f]) + " ", 480, rows[f], FactionColour[f], 15);
    }
    display.FLOODFILL(304, 14, FactionColour[2], 11);
    display.TEXTCELL("LEVEL OF DIFFICULTY", 4, 39, 14, 0);
    display.TEXTCELL("  1,2,3,4,5,6,7,?", 5, 39, 11, 0);
    display.TEXTCELL(" 1=EASY  4=AVERAGE", 7, 39, 11, 0);
    display.TEXTCELL(" 7=HARD  ?=RANDOM ", 8, 39, 11, 0);
    display.TEXTPIXEL("<#>QUIT", 4, 340, 0, 15);
    Canvas out;
    std::copy(display.screen().pixels.begin(), display.screen().pixels.end(), out.pixels.begin());
    return out;
}

std::string PpmFile(const Canvas& canvas) {
    std::string file = "P6\n640 350\n255\n";
    for (std::uint8_t c : canvas.pixels) {
        // The low four bits choose the colour. Its bytes go out red first, so 0xAA5500 becomes AA
        // 55 00.
        const std::uint32_t rgb = kEgaPalette[c & 15];
        file += char(rgb >> 16);
        file += char((rgb >> 8) & 0xFF);
        file += char(rgb & 0xFF);
    }
    return file;
}

}  // namespace veldoria::mapart
