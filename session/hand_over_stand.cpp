// Where a hand-over's replay must stand: apart from the link's reading,
// which needs nothing of the rules.
#include "session/hand_over_link.h"

#include "platform/island_numbers.h"

namespace veldoria {

std::string NotAtTurnOf(const Game& game, int next, bool waiting) {
    const auto name = [](int faction) {
        return faction >= 1 && faction <= kFactions
                   ? "the " + std::string(FactionName[static_cast<std::size_t>(faction)]) + "' turn"
                   : std::string("no faction's turn");
    };
    const std::string due = "it does not replay to " + name(next) + ": ";
    if (!waiting) return due + "the game does not wait for a key where it ends";
    if (game.phase != Phase::PlayerTurn)
        return due + "the game stands at " + PhaseName(game.phase) + ", not at a person's turn";
    if (game.state.CurrentFaction != next)
        return due + "the game stands at " + name(game.state.CurrentFaction);
    return "";
}

}  // namespace veldoria
