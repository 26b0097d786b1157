// Whole games on the island map picture: computer-only games at full speed
// from a spread of deals, the replay of every golden game, and the faction
// panel's recount.  The computer's single turn and its game on a plain bench
// map are in computer_bench.cpp; the reinforcement count is in
// newgame_bench.cpp.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/computer_games.h"
#include "game/map.h"
#include "game/phases.h"
#include "platform/headless/headless_host.h"
#include "platform/temp_dir.h"
#include "session/runner.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = VELDORIA_SOURCE_DIR;

// A game directory holding the committed pictures, removed at the end.
struct IslandDir {
    IslandDir() {
        path = MakeTempDirectory("veldoria-gamebench");
        for (const char* name : {"VELDOR1.OVL", "VELDOR2.OVL", "VELDOR3.OVL"}) {
            std::error_code ignored;
            fs::copy_file(kSource / "assets" / name, path / name, ignored);
        }
    }
    ~IslandDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// The island map with every city dealt among the three computer factions,
// 1..8 armies each, the player eliminated and watching at full speed.
struct IslandGame {
    IslandGame(const fs::path& dir, std::uint32_t seed) : host(30000 + 37 * seed), game(host, dir) {
        game.display.GRAPHICSMODE();
        game.display.SHOWPCX("VELDOR2.OVL", 0, 0);
        game.display.BOX(0, 0, 639, 349, 15);
        game.display.FONT8();
        bench_games::DealToComputers(game, seed * 7919 + 1);
    }
    int Play(int limit) { return bench_games::PlayComputerGame(game, limit); }

    HeadlessHost host;
    Game game;
};

// Computer-only games from 16 deals, one game an iteration in turn.  A game
// that has not ended after 5000 turn boundaries is cut off and counted.
void BM_IslandComputerGame(benchmark::State& bench) {
    IslandDir dir;
    constexpr int kDeals = 16;
    auto game = std::make_unique<IslandGame>(dir.path, 0);
    std::vector<bench_games::Snapshot> starts;
    for (int seed = 0; seed < kDeals; ++seed) {
        auto deal = std::make_unique<IslandGame>(dir.path, seed);
        starts.emplace_back(deal->game);
    }
    long long turns = 0, cut = 0, games = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        starts[games % kDeals].Restore(game->game);
        bench.ResumeTiming();
        const int played = game->Play(5000);
        turns += played;
        cut += played >= 5000;
        ++games;
    }
    bench.counters["turns"] = benchmark::Counter(static_cast<double>(turns) / games);
    bench.counters["cut_off"] = static_cast<double>(cut);
}
BENCHMARK(BM_IslandComputerGame)->Unit(benchmark::kMillisecond);

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A golden game replayed from its script: start-up, new game, every turn,
// the end, with the waits run on the virtual clock.
void BM_GoldenReplay(benchmark::State& bench, const char* name) {
    IslandDir dir;
    const std::string script =
        ReadAll(kSource / "tests/replay/golden" / (std::string(name) + ".script"));
    if (script.empty()) {
        bench.SkipWithError("no golden script");
        return;
    }
    for (auto _ : bench) {
        bench.PauseTiming();
        // Every run starts without the files an earlier run wrote.
        std::error_code ignored;
        fs::remove(dir.path / "VELDORIA.SCR", ignored);
        fs::remove(dir.path / "VELDORIA.SAV", ignored);
        bench.ResumeTiming();
        RunResult run = RunScript(dir.path, script);
        benchmark::DoNotOptimize(run.dump.data());
    }
}
BENCHMARK_CAPTURE(BM_GoldenReplay, won_level1, "won-level1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GoldenReplay, lost, "lost")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GoldenReplay, conceded, "conceded")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GoldenReplay, save_load, "save-load")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GoldenReplay, watched_fast, "watched-fast")->Unit(benchmark::kMillisecond);

// The recount and redraw of the faction panel after every conquest.
void BM_DrawFactionPanel(benchmark::State& bench) {
    IslandDir dir;
    auto game = std::make_unique<IslandGame>(dir.path, 3);
    for (auto _ : bench) {
        DrawFactionPanel(game->game);
        benchmark::DoNotOptimize(game->game.display.screen().pixels.data());
    }
}
BENCHMARK(BM_DrawFactionPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veldoria
