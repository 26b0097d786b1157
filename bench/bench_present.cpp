// What showing a frame costs in a 1920 x 1080 window: a changed frame
// (convert, upload, scale, present) and an unchanged one (skipped upload).
// Runs wherever SDL finds a display, e.g. under xvfb-run.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <iostream>

#include "frontend/sdl/video.h"

namespace {

using veldoria::ScaleMode;
using veldoria::desktop::Frame;
using veldoria::desktop::Video;

// Waits at least 100 ms (20 passes of 5 ms), draining events each time, so the resize is handled
// before timing starts.
void ResizeTo1080(Video& video) {
    SDL_SetWindowSize(video.window(), 1920, 1080);
    SDL_Event event;
    for (int i = 0; i < 20; ++i) {
        while (SDL_PollEvent(&event) == 1) {
        }
        SDL_Delay(5);
    }
}

void PresentFrames(benchmark::State& state, ScaleMode mode, bool changing) {
    Video video(mode, false);
    ResizeTo1080(video);
    Frame frame{};
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i % 16);
    std::uint8_t shade = 0;
    for (auto _ : state) {
        // Consecutive values always differ, even where shade wraps from 255 to 0 (15, then 0), so
        // one pixel makes each frame new.
        if (changing) frame[0] = static_cast<std::uint8_t>(++shade & 15);
        // Upload runs on every pass, being the left operand; a changing run renders only when it
        // returns true, an unchanged run regardless.
        if (video.Upload(frame) || !changing) video.Render();
    }
    int w = 0, h = 0;
    // Reported as counters because the window system may not grant the size asked for, and timings
    // depend on it.
    video.OutputSize(w, h);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(SDL_GetRenderer(video.window()), &info) == 0) state.SetLabel(info.name);
    state.counters["output_w"] = w;
    state.counters["output_h"] = h;
}

void BM_PresentChangedSharp(benchmark::State& s) {
    PresentFrames(s, ScaleMode::Sharp, true);
}
void BM_PresentChangedNearest(benchmark::State& s) {
    PresentFrames(s, ScaleMode::Nearest, true);
}
void BM_RedrawUnchangedSharp(benchmark::State& s) {
    PresentFrames(s, ScaleMode::Sharp, false);
}

BENCHMARK(BM_PresentChangedSharp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentChangedNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawUnchangedSharp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Video must be up before any benchmark builds its window; each Video is destroyed when its
    // benchmark function returns, ahead of SDL_Quit.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "no display: " << SDL_GetError() << "\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
