// Speed of the drawing services the turns lean on: the flood fill at every
// change of owner, the pixel read of every owner test, and the picture
// drawing of every map redraw; and the PNG of a screenshot (F12, the
// runner's --screenshot).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/pcx.h"
#include "platform/png_writer.h"

namespace veldoria {
namespace {

// A city-sized area: 50 x 40 pixels inside a white outline, with a label
// of another colour in it, as on the map.
std::unique_ptr<Display> CityArea() {
    auto d = std::make_unique<Display>();
    d->GRAPHICSMODE();
    d->FILLBOX(0, 0, 639, 349, 3);
    d->BOX(199, 99, 250, 140, 15);
    d->FONT8();
    d->TEXTPIXEL("12", 210, 110, 0, -1);
    return d;
}

void BM_FloodFillCity(benchmark::State& state) {
    auto d = CityArea();
    int colour = 1;
    for (auto _ : state) {
        d->FLOODFILL(205, 105, colour, 15);
        colour = colour == 1 ? 4 : 1;
        benchmark::DoNotOptimize(d->screen().pixels.data());
    }
    state.counters["pixels"] = 50 * 40;
}
BENCHMARK(BM_FloodFillCity)->Unit(benchmark::kMicrosecond);

void BM_FloodFillWholeScreen(benchmark::State& state) {
    auto d = std::make_unique<Display>();
    d->GRAPHICSMODE();
    int colour = 1;
    for (auto _ : state) {
        d->FLOODFILL(320, 175, colour, 15);
        colour = colour == 1 ? 4 : 1;
        benchmark::DoNotOptimize(d->screen().pixels.data());
    }
}
BENCHMARK(BM_FloodFillWholeScreen)->Unit(benchmark::kMicrosecond);

void BM_Pixel(benchmark::State& state) {
    auto d = CityArea();
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d->PIXEL(200 + (x & 63), 120));
        ++x;
    }
}
BENCHMARK(BM_Pixel);

// A full-screen 4-plane picture with the detail of a map: short runs and
// long ones.
std::vector<std::uint8_t> MapLikePicture() {
    std::vector<std::uint8_t> px(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            px[static_cast<std::size_t>(y) * kScreenWidth + x] =
                static_cast<std::uint8_t>((x / 37 + y / 23) % 16 == 0 ? 15 : (x * 3 + y) / 97 % 16);
    return px;
}

void BM_DrawPcxFullScreen(benchmark::State& state) {
    const std::vector<std::uint8_t> file = EncodePcx(MapLikePicture());
    auto screen = std::make_unique<Screen>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawPcx(file, *screen, 0, 0));
        benchmark::ClobberMemory();
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_DrawPcxFullScreen)->Unit(benchmark::kMicrosecond);

void BM_ScreenshotPng(benchmark::State& state) {
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> frame{};
    const std::vector<std::uint8_t> picture = MapLikePicture();
    std::copy(picture.begin(), picture.end(), frame.begin());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto png = EncodePng(kScreenWidth, kScreenHeight, FrameColours(frame), false);
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldoria
