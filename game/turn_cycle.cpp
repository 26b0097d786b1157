// The turn cycle: the hub every faction's turn returns to.  It carries out
// the watcher's orders, advances the faction and counts its reinforcements.
#include "game/turn_cycle.h"

#include <cmath>

#include "game/map.h"
#include "game/phases.h"

namespace veldoria {

void CountReinforcements(Game& game, int faction) {
    GameState& state = game.state;
    const int colour = FactionColour[faction];
    int count = 0;
    state.HumanHoldsCity = 0;
    for (int c = 1; c <= kCities; ++c) {
        const int owner = OwnerColour(game, c);
        // Whichever faction is counted; with several people, any person's.
        if (game.players.IsPerson(FactionOfColour(owner))) state.HumanHoldsCity = 1;
        if (owner == colour) ++count;
    }
    if (count == kCities) {
        state.Reinforcements = 1000;
        return;
    }
    if (count == 0) {
        state.Reinforcements = 400;
        return;
    }
    // A third of the cities, to the nearest whole number; a third never ends
    // in exactly one half, so there is no tie to break.
    int armies = count < 7 ? 2 : static_cast<int>(std::lround(count / 3.0));
    for (int r = 1; r <= kRegions; ++r) {
        bool whole = true;
        for (int c = Regions[r].first; c <= Regions[r].last && whole; ++c)
            whole = OwnerColour(game, c) == colour;
        if (whole) armies += Regions[r].bonus;
    }
    state.Reinforcements = static_cast<std::int16_t>(armies);
}

Phase NextTurn(Game& game) {
    GameState& state = game.state;
    // While watching, the game looks for "#" at every turn boundary.
    game.input.Listen(state.WatchMode == 1 ? "#" : "");
    if (state.WatchMode == 1) {
        // Any other waiting key is taken out of the buffer and ignored.
        if (game.input.POLLKEY() == "#") QuitOptions(game);
    }
    switch (state.ResumeCode) {
        case Resume::RecordLoss:
            state.ResumeCode = Resume::None;
            return Phase::RecordResult;
        case Resume::WatchOn:
            state.ResumeCode = Resume::None;
            return Phase::TurnStart;  // same faction, no recount
        case Resume::NewGame:
            state.ResumeCode = Resume::None;
            return Phase::NewGame;
        case Resume::QuitProgram:
            state.ResumeCode = Resume::None;
            return Phase::QuitHandOver;
        default:
            break;
    }
    ClearMessageArea(game);
    // The very first turn after a new game stays with the faction drawn.
    if (state.TurnCounter != 0) {
        ++state.CurrentFaction;
        if (state.CurrentFaction > kFactions) state.CurrentFaction = 1;
    }
    ++state.TurnCounter;
    if (state.TurnCounter > 40) state.TurnCounter = 30;
    CountReinforcements(game, state.CurrentFaction);
    // The player without a city is asked once what to do, unless the faction
    // due holds the whole island: its turn start opens the win screen.
    if (state.HumanHoldsCity == 0 && state.WatchMode == 0 && state.Reinforcements != 1000)
        return Phase::EliminatedDialog;
    return Phase::TurnStart;
}

}  // namespace veldoria
