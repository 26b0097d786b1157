// How fast the computer factions play: one turn from a fixed mid-game map,
// and a whole game among the three computer factions, both at full speed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/computer_games.h"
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

// A computer-only game on the plain bench map.
struct ComputerGame {
    explicit ComputerGame(std::uint32_t seed) : host(40000 + seed), game(host, ".") {
        DrawBenchMap(game.display);
        bench_games::DealToComputers(game, seed);
    }
    int Play(int limit) { return bench_games::PlayComputerGame(game, limit); }

    HeadlessHost host;
    Game game;
};

void BM_ComputerTurnMidGame(benchmark::State& bench) {
    auto game = std::make_unique<ComputerGame>(2024);
    game->Play(16);  // a dozen computer turns in: borders drawn, armies piled up
    game->game.state.CurrentFaction = 2;
    const bench_games::Snapshot start(game->game);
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
    const bench_games::Snapshot start(game->game);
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
