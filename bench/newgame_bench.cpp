// Speed of a scripted new game on the headless host (start-up, questions,
// deal, the draw of who plays first, up to the first key the script lacks)
// and of the reinforcement count every turn makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "game/new_game.h"
#include "game/phases.h"
#include "game/turn_cycle.h"
#include "platform/pcx.h"
#include "platform/temp_dir.h"
#include "session/runner.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

// A plain map that meets the game's needs: each city a white-outlined box
// around its labels, the turn marker and message area enclosed by colour 11.
std::vector<std::uint8_t> BenchMap() {
    std::vector<std::uint8_t> px(kScreenWidth * kScreenHeight, 3);
    auto rect = [&](int x1, int y1, int x2, int y2, int c, bool fill) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (fill || y == y1 || y == y2 || x == x1 || x == x2)
                    px[static_cast<std::size_t>(y) * kScreenWidth + x] =
                        static_cast<std::uint8_t>(c);
    };
    for (int c = 1; c <= kCities; ++c) {
        rect(CityX[c] - 3, CityY[c] - 3, CityX[c] + 34, CityY[c] + 20, 7, true);
        rect(CityX[c] - 3, CityY[c] - 3, CityX[c] + 34, CityY[c] + 20, 15, false);
    }
    rect(296, 4, 312, 15, 11, false);
    rect(300, 16, 458, 67, 11, false);
    return px;
}

// A game directory with the three pictures, removed at the end.
struct BenchDir {
    BenchDir() {
        path = MakeTempDirectory("veldoria-bench");
        const std::vector<std::uint8_t> map = EncodePcx(BenchMap());
        const std::vector<std::uint8_t> plain(kScreenWidth * kScreenHeight, 1);
        const std::vector<std::uint8_t> title = EncodePcx(plain);
        for (const char* name : {"VELDOR1.OVL", "VELDOR2.OVL", "VELDOR3.OVL"}) {
            const auto& bytes = std::string_view(name) == "VELDOR2.OVL" ? map : title;
            std::ofstream(path / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    ~BenchDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

void BM_NewGameToFirstPlayerKey(benchmark::State& state) {
    BenchDir dir;
    for (auto _ : state) {
        RunResult run = RunScript(dir.path, "clock 10:00:00.00\nkey 4\nkey 3\n");
        benchmark::DoNotOptimize(run.dump.data());
    }
}
BENCHMARK(BM_NewGameToFirstPlayerKey)->Unit(benchmark::kMillisecond);

void BM_CountReinforcements(benchmark::State& state) {
    BenchDir dir;
    HeadlessHost host(10 * 3600 * 18);
    auto game = std::make_unique<Game>(host, dir.path);
    game->display.GRAPHICSMODE();
    game->display.SHOWPCX("VELDOR2.OVL", 0, 0);
    game->display.FONT8();
    game->state.HumanStartCities = 11;
    game->state.StartArmies = 3;
    DealCities(*game);
    int faction = 1;
    for (auto _ : state) {
        CountReinforcements(*game, faction);
        faction = faction % kFactions + 1;
        benchmark::DoNotOptimize(game->state.Reinforcements);
    }
}
BENCHMARK(BM_CountReinforcements)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veldoria
