// The start of every faction's turn, the computer factions' included.
#include <cctype>
#include <string>

#include "game/events.h"
#include "game/map.h"
#include "game/phases.h"

namespace veldoria {

namespace {

// The faction's name in capitals, centred on the message area's 19 columns.
std::string CentredName(int faction) {
    std::string name = FactionName[faction];
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::size_t left = (19 - name.size()) / 2;
    return std::string(left, ' ') + name + std::string(19 - left - name.size(), ' ');
}

// In a game of several people: whose turn it is, in the faction's colour,
// until a key is pressed, so the device can be passed on.
void HandOver(Game& game, int faction) {
    ClearMessageArea(game);
    // Yellow on the faction's colour, as the win screen names a winner.
    MessageLine(game, std::string(19, ' '), 4, 14, FactionColour[faction]);
    MessageLine(game, CentredName(faction), 5, 14, FactionColour[faction]);
    MessageLine(game, std::string(19, ' '), 6, 14, FactionColour[faction]);
    KeyHintLine(game, "   PRESS ANY KEY", 7, "\r", 14, 0);
    KeyHintLine(game, "   TO PLAY.     ", 8, "\r", 14, 0);
    // Keys the last player typed ahead are not the next player's.
    game.input.FLUSHKEYS();
    // The host may offer to send the game on to the one whose turn it is.
    game.input.Expect({KeyWait::Kind::AnyKey, "", faction});
    game.input.ANYKEY();
    ClearMessageArea(game);
}

}  // namespace

Phase TurnStart(Game& game) {
    GameState& state = game.state;
    if (state.Reinforcements == 400) return Phase::NextTurn;  // no city: skipped, nothing drawn
    if (state.Reinforcements == 1000) return Phase::WinScreen;
    if (state.WatchMode == 1 && state.QuitHintPending == 1) {
        state.QuitHintPending = 0;
        KeyHintText(game, "<#>QUIT", 4, 340, "#", 0, 15);
    }
    DrawPanelLabels(game, state.CurrentFaction, true);
    const bool person = game.players.IsPerson(state.CurrentFaction);
    // With several people at the device, each takes it for a turn of their
    // own before anything of that turn happens, an island event included.
    if (person && game.players.Several()) HandOver(game, state.CurrentFaction);
    // After an event the counter stands at 14, so the next six turns get no roll.
    if (state.TurnCounter > 20 && state.FastMode == 0) {
        game.input.RESEED();
        if (game.input.RandomBelow(30) + 1 == 2) {
            state.TurnCounter = 14;
            IslandEvent(game);
        }
    }
    return person ? Phase::PlayerTurn : Phase::ComputerTurn;
}

}  // namespace veldoria
