// The chronicle's view: one whole frame drawn from a long game's record on
// the island map, at the window's 640 x 480, a phone's 375 x 667 at twice
// the density, and a full-HD window (target: at most 5 ms a frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frontend/chronicle_view.h"
#include "platform/files.h"
#include "platform/pcx.h"
#include "session/guide.h"

namespace veldoria {
namespace {

// A 1,000-round game (4,000 faction turns): the island changing hands city
// by city, armies rising and falling.
Chronicle LongGame() {
    Chronicle chronicle;
    for (int t = 1; t <= 4000; ++t) {
        ChronicleTurn turn;
        turn.turn = t;
        turn.faction = 1 + t % 4;
        for (int c = 1; c <= kCities; ++c) {
            turn.owners[c] = static_cast<std::uint8_t>(1 + (c * 7 + t / 97) % 4);
            turn.figures[turn.owners[c]].cities += 1;
            turn.figures[turn.owners[c]].armies += 1 + (c * t) % 40;
        }
        chronicle.Add(turn);
    }
    return chronicle;
}

void BM_ChronicleFrame(benchmark::State& state) {
    const files::ReadResult read = files::ReadWhole(
        std::filesystem::path(VELDORIA_SOURCE_DIR) / "assets/VELDOR2.OVL", kPcxFileLimit);
    auto screen = std::make_unique<Screen>();
    DrawPcx({reinterpret_cast<const std::uint8_t*>(read.content.data()), read.content.size()},
            *screen, 0, 0);
    const std::vector<std::uint8_t> map(screen->pixels.begin(), screen->pixels.end());
    ChronicleView view(map, CityMap(map, CityPlaces()));
    const Chronicle chronicle = LongGame();
    ChronicleFrame frame{&chronicle, 0, kEgaPalette, "LEFT RIGHT: TURN  ESC: BACK"};
    RgbaImage image;
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // A slider played on: another turn each frame.
        frame.shown = (frame.shown + 37) % chronicle.turns.size();
        view.Draw(frame, w, h, static_cast<int>(state.range(2)), image);
        benchmark::DoNotOptimize(image.rgba.data());
    }
    state.counters["pixels"] = static_cast<double>(w) * h;
}
BENCHMARK(BM_ChronicleFrame)
    ->Args({640, 480, 1})
    ->Args({750, 1334, 2})
    ->Args({1920, 1080, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldoria
