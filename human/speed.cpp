// The speed gauge: Speed is the wait in clock ticks between the steps of
// battles and computer turns, so fewer ticks is faster.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/map.h"
#include "human/commands.h"

namespace veldoria {

TurnStep SpeedDialog(Game& game) {
    ClearMessageArea(game);
    const int squares = std::min<int>(game.state.Speed, 10);
    MessageLine(game, std::string(19, ' '), 6);
    game.display.TEXTCELL("  F----------S", 7, 40, 13, 0);
    // Character 254 is the small filled square; the gauge fills the dashes
    // from the F end and stops growing at 10.
    game.display.TEXTCELL(std::string(static_cast<std::size_t>(std::max(squares, 0)), '\xFE'), 7,
                          43, 11, 0);
    KeyHintLine(game, "<F>ASTER  S<L>OWER", 4, "FL", 14);
    if (game.input.GETKEY("lFLf") == 'F') {
        if (game.state.Speed > 1) --game.state.Speed;
    } else if (game.state.Speed < std::numeric_limits<std::int16_t>::max()) {
        ++game.state.Speed;
    }
    return TurnStep::ToPrompt();
}

}  // namespace veldoria
