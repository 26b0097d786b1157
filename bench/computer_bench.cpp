// How fast the computer factions play: one turn from a fixed mid-game map,
// and a whole game among the three computer factions, both at full speed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "game/map.h"
#include "game/phases.h"
#include "platform/headless/headless_host.h"

namespace veldoria {
namespace {

// A map drawn straight onto the screen: every city a white-outlined box of
// land around its labels, the turn marker and the message area enclosed by
// colour 11, the faction panel's white box, and a sea of colour 3.
void DrawBenchMap(Display& display) {
    display.GRAPHICSMODE();
    display.FILLBOX(0, 0, 639, 349, 3);
    for (int c = 1; c <= kCities; ++c) {
        display.FILLBOX(CityX[c] - 3, CityY[c] - 3, CityX[c] + 34, CityY[c] + 20, 7);
        display.BOX(CityX[c] - 3, CityY[c] - 3, CityX[c] + 34, CityY[c] + 20, 15);
    }
    display.FILLBOX(296, 4, 312, 15, 0);
    display.BOX(296, 4, 312, 15, 11);
    display.FILLBOX(300, 16, 458, 67, 0);
    display.BOX(300, 16, 458, 67, 11);
    display.FILLBOX(476, 20, 622, 79, 15);
    display.BOX(0, 0, 639, 349, 15);
    display.FONT8();
}

// A computer-only game: every city dealt to factions 2..4 with 1..8 armies,
// the player eliminated and watching at full speed.
struct ComputerGame {
    explicit ComputerGame(std::uint32_t seed) : host(40000 + seed), game(host, ".") {
        DrawBenchMap(game.display);
        Random deal;
        deal.state = seed;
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

    // Play until a faction wins or the turn limit; the faction turns played.
    int Play(int turnLimit) {
        Phase phase = Phase::NextTurn;
        int turns = 0;
        while (phase != Phase::WinScreen && turns < turnLimit) {
            if (phase == Phase::ComputerTurn) ++turns;
            phase = Step(game, phase);
        }
        return turns;
    }

    HeadlessHost host;
    Game game;
};

// The position, kept whole so each run starts from exactly the same map.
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

void BM_ComputerTurnMidGame(benchmark::State& bench) {
    auto game = std::make_unique<ComputerGame>(2024);
    game->Play(12);  // a dozen turns in: borders drawn, armies piled up
    game->game.state.CurrentFaction = 2;
    const Snapshot start(game->game);
    for (auto _ : bench) {
        bench.PauseTiming();
        start.Restore(game->game);
        bench.ResumeTiming();
        benchmark::DoNotOptimize(ComputerTurn(game->game));
    }
}
BENCHMARK(BM_ComputerTurnMidGame)->Unit(benchmark::kMicrosecond);

void BM_ComputerOnlyGame(benchmark::State& bench) {
    auto game = std::make_unique<ComputerGame>(7);
    const Snapshot start(game->game);
    int turns = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        start.Restore(game->game);
        bench.ResumeTiming();
        turns = game->Play(100000);
    }
    bench.counters["turns"] = turns;
}
BENCHMARK(BM_ComputerOnlyGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldoria
