// Watching a recording in the window at the pace chosen.
#include "frontend/sdl/sdl_watch_host.h"

#include <SDL2/SDL.h>

#include <iostream>

#include "frontend/screenshot.h"
#include "frontend/sdl/keys.h"
#include "platform/png_writer.h"
#include "platform/utf8_path.h"

namespace veldoria::desktop {

namespace {

// How often the window is looked at while nothing happens.
constexpr int kIdleMs = 250;

}  // namespace

SdlWatchHost::SdlWatchHost(Video& video, Speaker& speaker, const std::vector<ScriptStep>& steps,
                           WatchPace pace, std::filesystem::path shotDir)
    : WatchHost(steps, pace), video_(video), speaker_(speaker), shotDir_(std::move(shotDir)) {
    // The callback runs inside Video::Render, after the picture, so the notice appears only when
    // something marks the window dirty. It captures this, so the video must not render once the
    // host is gone.
    video_.drawOnTop = [this](SDL_Renderer* renderer, const Rect& picture) {
        notice_.Draw(renderer, picture, SDL_GetTicks64());
    };
}

void SdlWatchHost::Composed(const Screen& screen) {
    // Upload returns false for a frame equal to the last one, which then costs neither a redraw
    // nor a new reading of the prompt.
    if (!video_.Upload(frame())) return;
    dirty_ = true;
    if (readPrompt) {
        prompt_ = readPrompt(screen);
        ShowTitle();
    }
}

void SdlWatchHost::Signed(const std::string& sign) {
    sign_ = sign;
    notice_.Keep(sign, SDL_GetTicks64());
    dirty_ = true;
    ShowTitle();
}

void SdlWatchHost::ShowTitle() {
    std::string title = "Veldoria";
    if (!sign_.empty()) title += " - " + sign_;
    if (!prompt_.empty()) title += " - " + prompt_;
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(video_.window(), title.c_str());
}

void SdlWatchHost::Pump(int ms) {
    // Answer only records the closing in closed_, and the throw waits until it has returned, so
    // OpenChronicle, which runs inside it, can still release its hold.
    Answer(ms);
    if (closed_) throw WindowClosed{};
}

void SdlWatchHost::Answer(int timeoutMs) {
    if (timeoutMs < 0) timeoutMs = kIdleMs;
    SDL_Event event;
    // A timeout of 0 polls without sleeping. Otherwise the wait takes the first event, and the
    // loop below empties the queue without sleeping again.
    if (timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) == 1 : SDL_PollEvent(&event) == 1) {
        Handle(event);
        while (SDL_PollEvent(&event) == 1) Handle(event);
    }
}

void SdlWatchHost::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closed_ = true;
        return;
    }
    // The open chronicle comes before the game's keys but after SDL_QUIT, so the window can still
    // be closed from it. Draw did nothing meanwhile, so closing the view marks the picture for
    // drawing.
    if (chronicle != nullptr && chronicle->Handle(event)) {
        if (!chronicle->open()) dirty_ = true;
        return;
    }
    if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET) dirty_ = true;
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        notice_.Forget();
        video_.Recreate();
        dirty_ = true;
    }
    // Auto-repeat is dropped, or holding Space would keep switching between pause and play.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return;
    const SDL_Keysym& key = event.key.keysym;
    const bool fullScreen = IsFullScreenKey(event.key);
    // Alt, Ctrl, Shift alone are half of a key yet (Alt+Enter).
    const bool modifier = key.scancode >= SDL_SCANCODE_LCTRL && key.scancode <= SDL_SCANCODE_RGUI;
    // Ends the wait in HoldLastPicture.
    if (!fullScreen && !modifier && key.sym != SDLK_F12) keyPressed_ = true;
    if (key.sym == SDLK_SPACE) Order(WatchOrder::PauseOrPlay);
    if (key.sym == SDLK_n) Order(WatchOrder::PlayOneTurn);
    if (key.sym == SDLK_ESCAPE) closed_ = true;
    if (key.sym == SDLK_F4 && (key.mod & KMOD_ALT) == 0) OpenChronicle();  // Alt+F4 closes
    if (key.sym == SDLK_F12) Screenshot();
    if (fullScreen) {
        video_.ToggleFullscreen();
        dirty_ = true;
    }
}

void SdlWatchHost::OpenChronicle() {
    if (chronicle == nullptr) return;
    // The view is modal: the game (and the pace) wait while it is open.
    Hold(HoldReason::Chronicle, true);
    chronicle->Open(record ? record() : Chronicle{});
    Uint64 last = SDL_GetTicks64();
    while (chronicle->open() && !closed_) {
        // Runs nested in the Answer that delivered F4. An event may end the 16 ms wait early, so
        // Pass gets the time measured: 20 ms becomes 0.02.
        Answer(16);
        const Uint64 now = SDL_GetTicks64();
        chronicle->Pass(static_cast<double>(now - last) / 1000.0);
        last = now;
    }
    Hold(HoldReason::Chronicle, false);
    dirty_ = true;
    Show();
}

void SdlWatchHost::Draw() {
    // Returns with dirty_ still set, so the picture is drawn once the view closes.
    if (chronicle != nullptr && chronicle->open()) return;
    if (!dirty_) return;
    dirty_ = false;
    video_.Render();
}

void SdlWatchHost::HoldLastPicture() {
    Ended();
    dirty_ = true;
    Show();
    // Handle also sets this during play, and an earlier key would end the wait at once.
    keyPressed_ = false;
    while (!keyPressed_ && !closed_) {
        Answer(kIdleMs);
        Show();
    }
    // Closed at the last picture: the watch ends, with no chronicle.
    if (closed_) throw WindowClosed{};
}

void SdlWatchHost::Screenshot() {
    const auto path = NextScreenshotPath(shotDir_);
    // Written from the game's own frame and palette at kScreenWidth by kScreenHeight, so window
    // scaling and notices are not in the file.
    if (WritePng(path, kScreenWidth, kScreenHeight, FrameColours(video_.frame(), video_.palette()),
                 false)) {
        std::cout << "Screenshot saved to " << Utf8Text(path) << std::endl;
    } else {
        std::cerr << "veldoria: could not write the screenshot " << Utf8Text(path) << "\n";
    }
}

}  // namespace veldoria::desktop
