// Speed of the island map check start-up makes before the title: the rules'
// requirements on the committed map, which passes every one of them, and on
// a black screen, where the first city's area runs over everything.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "game/map_check.h"
#include "platform/pcx.h"

namespace veldoria {
namespace {

std::unique_ptr<Screen> CommittedMap() {
    std::ifstream in(VELDORIA_SOURCE_DIR "/assets/VELDOR2.OVL", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    auto screen = std::make_unique<Screen>();
    DrawPcx(bytes, *screen, 0, 0);
    return screen;
}

void BM_MapCheckCommittedMap(benchmark::State& state) {
    const auto screen = CommittedMap();
    if (!mapcheck::MapMeetsRules(screen->pixels)) state.SkipWithError("the map fails the check");
    for (auto _ : state) benchmark::DoNotOptimize(mapcheck::MapMeetsRules(screen->pixels));
}
BENCHMARK(BM_MapCheckCommittedMap)->Unit(benchmark::kMicrosecond);

void BM_MapCheckBlackScreen(benchmark::State& state) {
    const auto screen = std::make_unique<Screen>();
    for (auto _ : state) benchmark::DoNotOptimize(mapcheck::MapMeetsRules(screen->pixels));
}
BENCHMARK(BM_MapCheckBlackScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veldoria
