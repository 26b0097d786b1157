// One whole turn of a computer faction: the announcement of its armies, the
// placement, the attacks and the moves, then the check for a won island.
#include <array>
#include <string>

#include "computer/computer.h"
#include "game/map.h"
#include "game/phases.h"
#include "game/turn_cycle.h"

namespace veldoria {

namespace {

constexpr std::array<const char*, kFactions + 1> kAnnouncedName = {"", "", "CALYDONIANS",
                                                                   "ARGONAUTS", "TITANS"};

}  // namespace

Phase ComputerTurn(Game& game) {
    const int faction = game.state.CurrentFaction;
    CountReinforcements(game, faction);
    if (game.state.Reinforcements == 400) return Phase::NextTurn;

    ClearMessageArea(game);
    MessageLine(game, std::string("   ") + kAnnouncedName[faction], 4);
    MessageLine(game, "   GET" + SignedText(game.state.Reinforcements) + " ARMIES", 6);
    if (game.state.FastMode != 1)
        for (int i = 0; i < 5; ++i) game.input.WAITTICKS(game.state.Speed);
    ClearMessageArea(game);

    PlaceComputerArmies(game, faction);
    ComputerAttackPhase(game, faction);
    ComputerMovementPhase(game, faction);

    CountReinforcements(game, faction);
    return game.state.Reinforcements == 1000 ? Phase::WinScreen : Phase::NextTurn;
}

}  // namespace veldoria
