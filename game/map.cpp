/*
 * Draws the island map's changing parts and the text beside it, and reads city ownership back from
 * the picture. The screen is the record of who owns what: a city's owner is the colour of one
 * pixel of its land, so painting a city changes its owner. Flashes overpaint that pixel, so the
 * true owner is parked in flashOwners until the flash ends. The label and panel functions turn
 * numbers into trimmed text, and the hint functions draw a text and then mark where its keys
 * stand.
 */
#include "game/map.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace veldoria {

int OwnerColour(const Game& game, int city) {
    return game.display.PIXEL(CityX[city] - 1, CityY[city] - 1);
}

// Fills from the same point OwnerColour reads, so the next ownership test sees the new colour.
void PaintCity(Game& game, int city, int colour) {
    game.display.FLOODFILL(CityX[city] - 1, CityY[city] - 1, colour, 15);
}

void FlashCity(Game& game, int city, int flashColour) {
    // Noted before the fill, which destroys the colour, and only on the first flash: a city of
    // colour 1 flashed 6 and then 14 still has 1 noted.
    if (game.flashOwners[city] == 0)
        game.flashOwners[city] = static_cast<std::int16_t>(OwnerColour(game, city));
    game.display.FLOODFILL(CityX[city] - 1, CityY[city] - 1, flashColour, 15);
}

// The caller supplies the colour, since the pixel now holds the flash's. The note is cleared after
// the repaint, so HeldOwnerColour gives no flash colour in between.
void EndFlash(Game& game, int city, int colour) {
    game.display.FLOODFILL(CityX[city] - 1, CityY[city] - 1, colour, 15);
    game.flashOwners[city] = 0;
}

int HeldOwnerColour(const Game& game, int city) {
    const int noted = game.flashOwners[city];
    return noted != 0 ? noted : OwnerColour(game, city);
}

void ClearMessageArea(Game& game) {
    game.display.FILLBOX(kMessageX1, kMessageY1, kMessageX2, kMessageY2, 0);
}

void DrawFactionPanel(Game& game) {
    // Slot 0 gathers cities whose colour belongs to no faction; it is not shown.
    std::array<int, kFactions + 1> counts{};
    for (int c = 1; c <= kCities; ++c) ++counts[FactionOfColour(OwnerColour(game, c))];
    for (int f = 1; f <= kFactions; ++f)
        game.display.TEXTPIXEL(FactionName[f], kPanelNameX, kPanelRowY[f], FactionColour[f], 15);
    // The trailing blank wipes the old second digit when a count falls from 10 to 9.
    for (int f = 1; f <= kFactions; ++f)
        game.display.TEXTPIXEL(NumberText(counts[f]) + " ", kPanelCountX, kPanelRowY[f],
                               FactionColour[f], 15);
}

void DrawPanelLabels(Game& game, int marked, bool turnMarker) {
    for (int f = 1; f <= kFactions; ++f) {
        std::string label = FactionName[f];
        // Padding to 12 keeps the marker in one column, and two blanks overwrite an earlier one.
        label.resize(12, ' ');
        label += f == marked ? "<-" : "  ";
        game.display.TEXTPIXEL(label, kPanelNameX, kPanelRowY[f], FactionColour[f], 15);
        if (turnMarker && f == marked) game.display.FLOODFILL(304, 14, FactionColour[f], 11);
    }
}

std::string STRIP(std::string_view text) {
    auto blank = [](char ch) { return static_cast<unsigned char>(ch) <= 32; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string NumberText(int value) {
    return STRIP(std::to_string(value));
}

// A blank stands where the minus would: 5 gives " 5", -5 gives "-5".
std::string SignedText(int value) {
    // Appended rather than " " + number: g++ 12 warns of an overlapping copy
    // (-Wrestrict) that the insert at the front of the number cannot make.
    std::string text(value < 0 ? 0 : 1, ' ');
    text += std::to_string(value);
    return text;
}

bool IsProductionCentre(const GameState& state, int city) {
    const int count = std::min<int>(state.ProductionCentreCount, 10);
    for (int i = 1; i <= count; ++i)
        if (state.ProductionCentres[i] == city) return true;
    return false;
}

std::string CityLabelText(const GameState& state, int city) {
    std::string label = NumberText(city);
    if (IsProductionCentre(state, city)) label += " *";
    return label;
}

void DrawCityLabel(Game& game, int city, int background) {
    game.display.TEXTPIXEL(CityLabelText(game.state, city), CityX[city], CityY[city], 15,
                           background);
}

void DrawArmyLabel(Game& game, int city, int background, bool blankFirst) {
    // Four blanks remove a longer old number, as when 120 becomes 9.
    if (blankFirst) game.display.TEXTPIXEL("    ", CityX[city], CityY[city] + 10, 15, background);
    game.display.TEXTPIXEL(NumberText(game.state.Armies[city]), CityX[city], CityY[city] + 10, 15,
                           background);
}

void MessageLine(Game& game, std::string_view text, int row, int fg, int bg) {
    game.display.TEXTCELL(text, row, 39, fg, bg);
}

// Finds the key standing alone or in brackets: in "PAUSE  P" the key P gives 7, in "S<L>OWER" the
// key L gives 2. At index 0, i - 1 wraps to a huge value, which at() reads as a blank.
std::size_t HintColumn(std::string_view text, char key) {
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : ' '; };
    // A letter, a digit or the bracket of a marked letter ("S" of "S<L>OWER").
    const auto joins = [&](std::size_t i) {
        const char c = at(i);
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '<' || c == '>';
    };
    for (std::size_t i = text.find(key); i != std::string_view::npos; i = text.find(key, i + 1)) {
        if (at(i - 1) == '<' && at(i + 1) == '>') return i;
        if (!joins(i - 1) && !joins(i + 1)) return i;
    }
    return std::string_view::npos;
}

void KeyHintText(Game& game, std::string_view text, int x, int y, std::string_view keys, int fg,
                 int bg) {
    Display& d = game.display;
    d.TEXTPIXEL(text, x, y, fg, bg);
    const int h = d.FontHeight();
    for (char key : keys) {
        // Enter has no letter to find, so the whole text without its outer blanks is marked: "  OK
        // " gives x + 16, 16 pixels wide.
        if (key == '\r') {
            const std::size_t first = text.find_first_not_of(' ');
            const std::size_t last = text.find_last_not_of(' ');
            if (first == std::string_view::npos) continue;
            d.MarkKeyHint(key, x + 8 * static_cast<int>(first), y,
                          8 * static_cast<int>(last - first + 1), h);
            continue;
        }
        const std::size_t at = HintColumn(text, key);
        if (at != std::string_view::npos) d.MarkKeyHint(key, x + 8 * static_cast<int>(at), y, 8, h);
    }
}

void KeyHintLine(Game& game, std::string_view text, int row, std::string_view keys, int fg,
                 int bg) {
    // Turns the 1-based cell of MessageLine's column 39 into pixels: x is 304, and row 4 starts
    // three font heights down.
    KeyHintText(game, text, (39 - 1) * 8, (row - 1) * game.display.FontHeight(), keys, fg, bg);
}

}  // namespace veldoria
