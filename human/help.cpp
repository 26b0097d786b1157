// The help text of the command prompt.
#include "game/map.h"
#include "human/commands.h"

namespace veldoria {

TurnStep HelpText(Game& game) {
    game.input.FLUSHKEYS();
    ClearMessageArea(game);
    MessageLine(game, "* ACTION COMMANDS *", 4, 14);
    // The commands are marked as hints although the help takes any key and
    // drops it: a click on one closes the help as any key does.
    KeyHintLine(game, " <A>TTACK <P>ASS ", 6, "AP");
    KeyHintLine(game, " <S>PEED  <M>OVE ", 7, "SM");
    KeyHintLine(game, " <Q>UIT   <O>PTIONS", 8, "QO");
    // The second flush drops keys pressed while the text came up, so the
    // help stays on screen for at least a second.
    game.input.WAITSECONDS(1);
    game.input.FLUSHKEYS();
    game.input.ANYKEY();
    ClearMessageArea(game);
    MessageLine(game, " ACTION ?:         ", 5);
    return TurnStep::ToReprompt();
}

}  // namespace veldoria
