// The computer-only game of BM_IslandComputerGame (bench/game_bench.cpp),
// timed by hand for the WebAssembly build, where Google Benchmark is not
// available: the same 16 deals on the island picture, one game each in turn,
// at full speed.  Prints "computer-only game: N ms a game (G games, T turn
// boundaries a game)".  bench/web/bench.mjs runs it in chromium beside the
// native benchmark.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/computer_games.h"
#include "platform/headless/headless_host.h"

namespace {

using namespace veldoria;

// Where the build put the pictures.
constexpr const char* kDir = "/pictures";

struct IslandGame {
    explicit IslandGame(std::uint32_t seed) : host(30000 + 37 * seed), game(host, kDir) {
        game.display.GRAPHICSMODE();
        game.display.SHOWPCX("VELDOR2.OVL", 0, 0);
        game.display.BOX(0, 0, 639, 349, 15);
        game.display.FONT8();
        bench_games::DealToComputers(game, seed * 7919 + 1);
    }
    HeadlessHost host;
    Game game;
};

}  // namespace

int main() {
    constexpr int kDeals = 16;
    auto game = std::make_unique<IslandGame>(0);
    std::vector<bench_games::Snapshot> starts;
    for (int seed = 0; seed < kDeals; ++seed) {
        auto deal = std::make_unique<IslandGame>(seed);
        starts.emplace_back(deal->game);
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    long long turns = 0;
    int games = 0;
    // At least 2 seconds of games and every deal played at least 4 times.
    while (spent < std::chrono::seconds(2) || games < 4 * kDeals) {
        starts[games % kDeals].Restore(game->game);
        const auto start = Clock::now();
        turns += bench_games::PlayComputerGame(game->game, 5000);
        spent += Clock::now() - start;
        ++games;
    }
    const double ms = std::chrono::duration<double, std::milli>(spent).count() / games;
    std::printf("computer-only game: %.2f ms a game (%d games, %lld turn boundaries a game)\n", ms,
                games, turns / games);
    return 0;
}
