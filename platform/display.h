// Drawing services on the 640 x 350 graphics screen and the 80 x 25 text
// screen.  The screen is the game's record of who owns which city, so every
// operation draws exactly the colour numbers asked for and reads back exactly
// what was drawn.  Everything drawn off the screen is clipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/font.h"
#include "platform/screen.h"

namespace veldoria {

// An exact copy of a rectangle of the graphics screen.
struct SavedBlock {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row
};

class Display {
  public:
    // Picture files are looked up in dir (the game's current directory).
    explicit Display(std::filesystem::path dir = ".");
    // Picture files are looked up in dir from now on.
    void MoveTo(std::filesystem::path dir) { dir_ = std::move(dir); }

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // Switch to the graphics screen, cleared to colour 0, font height 14.
    void GRAPHICSMODE();
    // Graphics screen: every pixel to 0.  Text screen: every cell blank in
    // the current text colours.
    void CLEARSCREEN();
    // Colours used by CLEARSCREEN on the text screen.
    void TEXTCOLOR(int fg, int bg);

    // Select the font and with it the row height of TEXTCELL.
    void FONT8();
    void FONT14();
    void FONT16();
    int FontHeight() const { return font_->height; }

    // Outline of the rectangle, corners included, one pixel wide.
    void BOX(int x1, int y1, int x2, int y2, int c);
    // The rectangle filled, outline included.
    void FILLBOX(int x1, int y1, int x2, int y2, int c);
    // Recolour every pixel reachable from (x, y) by steps up, down, left and
    // right without crossing a pixel of the border colour.  Starting on the
    // border colour changes nothing.
    void FLOODFILL(int x, int y, int c, int border);
    // Colour number at (x, y), or -1 off the screen.  The owner of a city is
    // read this way, so it must return exactly what was drawn.
    int PIXEL(int x, int y) const {
        if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return -1;
        return screen_.pixels[static_cast<std::size_t>(y) * kScreenWidth + x];
    }
    // Copy of the rectangle with both corners included.
    SavedBlock SAVEBLOCK(int x1, int y1, int x2, int y2) const;
    // Draw a saved block with its top-left corner at (x, y).
    void RESTOREBLOCK(int x, int y, const SavedBlock& block);

    // Text in cells of the current font at text row and column (from 1).
    // Colours: the low four bits count; 255 (-1) leaves those pixels as they
    // are; when both colours have the top bit set nothing is drawn.
    void TEXTCELL(std::string_view text, int row, int col, int fg, int bg);
    // The same with the first cell's top-left corner at pixel (x, y).
    void TEXTPIXEL(std::string_view text, int x, int y, int fg, int bg);
    // Characters into the text screen from row and column (from 1); each
    // cell keeps its colour attribute.
    void TEXTSCREEN(std::string_view text, int row, int col);

    // Mark the w x h pixels at (x, y) as showing the key hint for key; any
    // drawing over them later (and every clear) takes the mark away.
    void MarkKeyHint(char key, int x, int y, int w, int h);

    // Draw a PCX picture file with its top-left corner at (x, y).
    // 0 drawn, -1 the file cannot be opened, -2 it is not a PCX picture.
    int SHOWPCX(std::string_view file, int x, int y);
    // Draw a picture already read; 0 drawn, -2 it is not a PCX picture.
    int ShowPicture(std::string_view bytes, int x, int y);

  private:
    // Forget the key hints that the rectangle (corners included) overlaps.
    void DropHints(long long x1, long long y1, long long x2, long long y2);

    std::filesystem::path dir_;
    Screen screen_;
    const Font* font_;
    int textFg_ = 7;
    int textBg_ = 0;
};

}  // namespace veldoria
