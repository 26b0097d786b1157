// Computer-only games for the benchmarks: a deal among the three computer
// factions, the player eliminated and watching at full speed, played from
// turn boundary to turn boundary.
#pragma once

#include <cstdint>
#include <memory>

#include "game/map.h"
#include "game/phases.h"

namespace veldoria::bench_games {

// Deal every city of the map on the screen among factions 2..4 with 1..8
// armies each, drawn from dealState, and set the game at the start of a
// turn cycle with the player watching at full speed.
inline void DealToComputers(Game& game, std::uint32_t dealState) {
    Random deal;
    deal.state = dealState;
    for (int c = 1; c <= kCities; ++c) {
        const int colour = FactionColour[2 + deal.Below(3)];
        game.state.Armies[c] = static_cast<std::int16_t>(deal.Below(8) + 1);
        PaintCity(game, c, colour);
        DrawCityLabel(game, c, colour);
        DrawArmyLabel(game, c, colour, true);
    }
    DrawFactionPanel(game);
    game.state.CurrentFaction = 1;
    game.state.TurnCounter = 1;
    game.state.Speed = 3;
    game.state.FastMode = 1;
    game.state.WatchMode = 1;
}

// Play from a turn boundary until a faction holds the island or limit turn
// boundaries have passed; the turn boundaries passed.
inline int PlayComputerGame(Game& game, int limit) {
    Phase phase = Phase::NextTurn;
    int turns = 0;
    while (phase != Phase::WinScreen && turns < limit) {
        if (phase == Phase::NextTurn) ++turns;
        phase = Step(game, phase);
    }
    return turns;
}

// A position kept whole, so every run starts from exactly the same map.
struct Snapshot {
    explicit Snapshot(Game& game)
        : screen(std::make_unique<Screen>(game.display.screen())),
          state(game.state),
          random(game.input.random().state) {}
    void Restore(Game& game) const {
        game.display.screen() = *screen;
        game.state = state;
        game.input.random().state = random;
    }
    std::unique_ptr<Screen> screen;
    GameState state;
    std::uint32_t random;
};

}  // namespace veldoria::bench_games
