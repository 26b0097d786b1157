// Watching a recording in the window at the pace chosen.
#include "frontend/sdl/replay_host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "frontend/screenshot.h"
#include "platform/png_writer.h"
#include "platform/utf8_path.h"

namespace veldoria::desktop {

namespace {

// About one display frame: the fast pace shows a picture this often.
constexpr Uint64 kFrameMs = 16;
// The instant pace still answers the window this often.
constexpr Uint64 kAnswerMs = 100;

}  // namespace

ReplayHost::ReplayHost(Video& video, Speaker& speaker, const std::vector<ScriptStep>& steps,
                       WatchPace pace, std::filesystem::path shotDir)
    : WatchHost(steps, pace), video_(video), speaker_(speaker), shotDir_(std::move(shotDir)) {
    start_ = clock_.SecondsOfDay();
}

// Uploading only marks the window stale; drawing is left to Render, so several composed frames
// between two draws cost one.
void ReplayHost::Composed() {
    if (video_.Upload(frame())) dirty_ = true;
}

void ReplayHost::TurnEnded() {
    turnEnded_ = true;
}

double ReplayHost::Playing() const {
    return clock_.SecondsOfDay() - start_;
}

// Runs in a fixed order: settle a pending N, keep the chosen pace, sit out a pause, then report a
// closed window. Handle merely sets flags, so their effect on the game comes from here.
void ReplayHost::Follow() {
    if (turnEnded_ && stepping_) {
        stepping_ = false;
        paused_ = true;
    }
    // Cleared on every call, so a turn that ended before N was pressed cannot satisfy that N.
    turnEnded_ = false;
    const Uint64 now = SDL_GetTicks64();
    // This pace answers events without drawing; dirty_ stays set, and the picture appears once a
    // pause, a closed chronicle or HoldLastPicture calls Render.
    if (pace() == WatchPace::Instant) {
        if (now >= lastShown_ + kAnswerMs) {
            lastShown_ = now;
            Pump(0);
        }
    } else if (pace() == WatchPace::Fast) {
        if (now >= lastShown_ + kFrameMs) {
            lastShown_ = now;
            Pump(0);
            Render();
        }
    } else {
        // The recorded pace: the game's ticks take their real time.
        const double due = GameSeconds();
        // Sleeps in slices of at most 60 ms: with due at 12.0 and Playing at 11.9, it waits 60 ms,
        // then about 40. Rounding up keeps a tiny remainder from becoming a zero timeout, which
        // would spin. A pause breaks out early, and since due is absolute the next call makes up
        // the rest.
        for (;;) {
            Pump(0);
            Render();
            const double ahead = due - Playing();
            if (ahead <= 0 || paused_ || closed_) break;
            Pump(static_cast<int>(std::clamp(std::ceil(ahead * 1000.0), 1.0, 60.0)));
        }
    }
    // Paused: the window answers and nothing moves; the time paused is
    // left out of the pace.
    const double pausedAt = clock_.SecondsOfDay();
    while (paused_ && !closed_) {
        Render();
        Pump(250);
    }
    // A 5 second pause moves start_ from 100 to 105, so at clock 130 Playing gives 25, not 30, and
    // the game does not rush to catch up.
    start_ += clock_.SecondsOfDay() - pausedAt;
    if (closed_) throw WindowClosed{};
}

// Waits for the first event only, then drains the queue; a timeout of 0 just polls.
void ReplayHost::Pump(int timeoutMs) {
    SDL_Event event;
    if (timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) == 1 : SDL_PollEvent(&event) == 1) {
        Handle(event);
        while (SDL_PollEvent(&event) == 1) Handle(event);
    }
}

void ReplayHost::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closed_ = true;
        return;
    }
    // An open view gets events before the replay's own keys, but after SDL_QUIT, so the window can
    // still be closed from it.
    if (chronicle != nullptr && chronicle->Handle(event)) {
        if (!chronicle->open()) dirty_ = true;
        return;
    }
    if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET) dirty_ = true;
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        video_.Recreate();
        dirty_ = true;
    }
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return;
    const SDL_Keysym& key = event.key.keysym;
    const bool windowKey = key.sym == SDLK_F11 || key.sym == SDLK_F12 ||
                           (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
    // F11, F12 and Alt+Enter do not count as a key press, which lets HoldLastPicture stay up
    // through them.
    if (!windowKey) keyPressed_ = true;
    if (key.sym == SDLK_SPACE) paused_ = !paused_;
    if (key.sym == SDLK_n) {
        stepping_ = true;
        paused_ = false;
    }
    if (key.sym == SDLK_ESCAPE) closed_ = true;
    if (key.sym == SDLK_F4 && (key.mod & KMOD_ALT) == 0) OpenChronicle();  // Alt+F4 closes
    if (key.sym == SDLK_F12) Screenshot();
    if (key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0)) {
        video_.ToggleFullscreen();
        dirty_ = true;
    }
}

void ReplayHost::OpenChronicle() {
    if (chronicle == nullptr) return;
    // The view is modal: the game (and the pace) wait while it is open.
    chronicle->Open(record ? record() : Chronicle{});
    const double openedAt = clock_.SecondsOfDay();
    Uint64 last = SDL_GetTicks64();
    // Runs nested inside Handle, with its own Pump; the short timeout keeps Pass supplied with
    // small steps of real seconds, 16 ms being 0.016.
    while (chronicle->open() && !closed_) {
        Pump(16);
        const Uint64 now = SDL_GetTicks64();
        chronicle->Pass(static_cast<double>(now - last) / 1000.0);
        last = now;
    }
    start_ += clock_.SecondsOfDay() - openedAt;
    dirty_ = true;
    Render();
}

void ReplayHost::Render() {
    // Returns before dirty_ is cleared, so the game's picture is still due when the view closes.
    if (chronicle != nullptr && chronicle->open()) return;
    if (!dirty_) return;
    dirty_ = false;
    video_.Render();
}

void ReplayHost::HoldLastPicture() {
    dirty_ = true;
    Render();
    // Forgets keys pressed during playback, which would otherwise end the hold at once.
    keyPressed_ = false;
    while (!keyPressed_ && !closed_) {
        Pump(250);
        Render();
    }
}

void ReplayHost::Screenshot() {
    const auto path = NextScreenshotPath(shotDir_);
    if (WritePng(path, kScreenWidth, kScreenHeight, FrameColours(video_.frame(), video_.palette()),
                 false)) {
        std::cout << "Screenshot saved to " << Utf8Text(path) << std::endl;
    } else {
        std::cerr << "veldoria: could not write the screenshot " << Utf8Text(path) << "\n";
    }
}

}  // namespace veldoria::desktop
