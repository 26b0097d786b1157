#include <cctype>
#include <string>

#include "game/phases.h"

namespace veldoria {

Phase WinScreen(Game& game) {
    game.display.FONT16();
    const int faction = game.state.CurrentFaction;
    const int colour = FactionColour[faction];
    // The area around the message area, enclosed by colour 11 on the map,
    // takes the winner's colour.
    game.display.FLOODFILL(408, 50, colour, 11);
    std::string name = FactionName[faction];
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    game.display.TEXTCELL("THE    ", 2, 44, 14, colour);
    game.display.TEXTCELL(name, 3, 44, 14, colour);
    game.display.TEXTCELL("HAVE WON!", 4, 44, 14, colour);
    return Phase::RecordResult;
}

}  // namespace veldoria
