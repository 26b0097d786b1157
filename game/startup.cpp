// Start-up: the companion files are checked, the title is shown, and the game
// goes on into a new game.
#include <array>
#include <memory>
#include <span>

#include "game/phases.h"
#include "platform/pcx.h"

namespace veldoria {

namespace {

// The text screen that names every file the game needs, whichever one is
// missing (the program file is listed but never tested).  Waits for a key.
void ShowMissingFiles(Game& game) {
    Display& display = game.display;
    Input& input = game.input;
    input.BEEP();
    input.WAITTICKS(5);
    input.BEEP();
    display.CLEARSCREEN();
    input.FLUSHKEYS();
    display.TEXTSCREEN("VELDORIA GAME IS MISSING FILES", 10, 10);
    display.TEXTSCREEN("FILES NEEDED:", 12, 10);
    display.TEXTSCREEN("                VELDORIA.EXE", 14, 10);
    display.TEXTSCREEN("                VELDOR1.OVL", 15, 10);
    display.TEXTSCREEN("                VELDOR2.OVL", 16, 10);
    display.TEXTSCREEN("                VELDOR3.OVL", 17, 10);
    display.TEXTSCREEN("  < Press Any Key >", 22, 27);
    input.ANYKEY();
    display.TEXTCOLOR(7, 0);
    display.CLEARSCREEN();
}

// A picture counts as there only when it can be read and drawn.  A damaged
// island map would leave the cities without their white outlines, and the
// first flood fill of the deal would run over the whole screen.
bool PictureDrawable(Game& game, const char* name) {
    const auto bytes = game.input.ReadFile(name, kPcxFileLimit);
    if (!bytes) return false;
    const auto scratch = std::make_unique<Screen>();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    return DrawPcx(std::span(data, bytes->size()), *scratch, 0, 0) == 0;
}

}  // namespace

Phase StartUp(Game& game) {
    constexpr std::array<const char*, 3> kCompanionFiles = {"VELDOR1.OVL", "VELDOR2.OVL",
                                                            "VELDOR3.OVL"};
    for (const char* name : kCompanionFiles) {
        const bool picture = name != kCompanionFiles.back();
        if (game.input.FILEEXISTS(name) == 0 || (picture && !PictureDrawable(game, name))) {
            ShowMissingFiles(game);
            return Phase::End;
        }
    }
    Display& display = game.display;
    display.GRAPHICSMODE();
    display.SHOWPCX("VELDOR1.OVL", 0, 0);  // both pictures can be drawn: the status tells nothing
    display.FONT14();
    display.TEXTCELL(" Version 2.0 ", 4, 60, 15, 9);
    game.input.WAITSECONDS(3);
    display.FONT8();
    return Phase::NewGame;
}

}  // namespace veldoria
