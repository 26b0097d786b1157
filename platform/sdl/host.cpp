/*
 * Runs the window while the game waits. WaitForTick and TakeKey loop over Pump, which sleeps for
 * events, passes them to Handle, lets the key assembler settle and redraws if needed. Handle turns
 * events into key input or into two flags: dirty_ asks for a redraw, and closed_ makes the next
 * check throw WindowClosed. Present composes and uploads a frame without drawing it, so it reaches
 * the window at the next wait.
 */
#include "platform/sdl/host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/sdl/png_writer.h"

namespace veldoria::desktop {

namespace {

constexpr int kBeepHertz = 896;
constexpr double kBeepTicks = 0.2 * kTicksPerSecond;
// Longest sleep while waiting for a key: the host wakes a few times a second
// at most, which costs next to nothing.
constexpr int kKeyWaitMs = 250;

}  // namespace

SdlHost::SdlHost(Video& video, Speaker& speaker, std::filesystem::path shotDir)
    : video_(video),
      speaker_(speaker),
      shotDir_(std::move(shotDir)),
      composed_(std::make_unique<Frame>()) {
    // Mouse and touch play no part in the game: ignoring them keeps a waiting
    // game asleep.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                        SDL_FINGERMOTION, SDL_FINGERDOWN, SDL_FINGERUP, SDL_KEYUP}) {
        SDL_EventState(type, SDL_IGNORE);
    }
    SDL_StartTextInput();
}

std::uint32_t SdlHost::Ticks() {
    return clock_.Ticks();
}

void SdlHost::ThrowIfClosed() const {
    if (closed_) throw WindowClosed{};
}

void SdlHost::WaitForTick() {
    const std::uint32_t start = clock_.Ticks();
    for (;;) {
        // Checked before the tick, so closing the window ends the wait even if the tick changed
        // during the same Pump.
        ThrowIfClosed();
        ShowIfChanged();
        if (clock_.Ticks() != start) return;
        // Rounded up so the sleep is not set just short of the tick; at least 1 ms, because
        // Pump(0) would poll and the loop would spin.
        const double ms = std::ceil(clock_.SecondsToNextTick() * 1000.0);
        Pump(static_cast<int>(std::clamp(ms, 1.0, 60.0)));
    }
}

std::optional<KeyEvent> SdlHost::TakeKey(KeyRead how) {
    Pump(0);
    // A closed window wins over keys still in the buffer.
    ThrowIfClosed();
    if (how != KeyRead::Wait) return keys_.Take();
    for (;;) {
        if (auto key = keys_.Take()) return key;
        ShowIfChanged();
        Pump(kKeyWaitMs);
        ThrowIfClosed();
    }
}

void SdlHost::Present(const Screen& screen) {
    ComposeFrame(screen, *composed_);
    // The flag is not cleared here, so a redraw already due survives an upload that returns false.
    if (video_.Upload(*composed_)) dirty_ = true;
}

void SdlHost::Sound(int hertz, double ticks) {
    speaker_.Tone(hertz, ticks);
}

void SdlHost::Beep() {
    speaker_.Tone(kBeepHertz, kBeepTicks);
}

void SdlHost::Pump(int timeoutMs) {
    // Keys waiting for their text event shorten the sleep, so that Settle below runs on time even
    // when no event comes.
    if (keys_.AwaitingText()) {
        timeoutMs = std::min(timeoutMs, static_cast<int>(KeyAssembler::kTextWaitMs));
    }
    SDL_Event event;
    if (timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) == 1 : SDL_PollEvent(&event) == 1) {
        Handle(event);
        while (SDL_PollEvent(&event) == 1) Handle(event);
    }
    keys_.Settle(SDL_GetTicks());
    ShowIfChanged();
}

void SdlHost::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Throwing is left to ThrowIfClosed, so the events still queued are handled first.
            closed_ = true;
            break;
        case SDL_KEYDOWN:
            if (!HostKey(event.key)) {
                keys_.KeyDown(event.key.keysym.scancode, event.key.keysym.sym, event.key.keysym.mod,
                              SDL_GetTicks());
            }
            break;
        case SDL_TEXTINPUT:
            keys_.Text(event.text.text, SDL_GetTicks());
            break;
        case SDL_WINDOWEVENT:
            dirty_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            // A device reset loses the renderer's textures, so a redraw alone would not be enough.
            video_.Recreate();
            dirty_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            dirty_ = true;
            break;
        default:
            break;
    }
}

bool SdlHost::HostKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode s = key.keysym.scancode;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool enter = s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER;
    if (s == SDL_SCANCODE_F11 || (alt && enter)) {
        // A held key repeats; only the first press toggles.
        if (key.repeat == 0) {
            video_.ToggleFullscreen();
            dirty_ = true;
        }
        return true;
    }
    if (s == SDL_SCANCODE_F12) {
        if (key.repeat == 0) Screenshot();
        return true;
    }
    return false;
}

void SdlHost::ShowIfChanged() {
    if (!dirty_) return;
    dirty_ = false;
    video_.Render();
}

void SdlHost::Screenshot() {
    const auto path = NextScreenshotPath(shotDir_);
    // Taken from the video's frame at 640 x 350, not from the scaled window.
    if (WritePng(path, kScreenWidth, kScreenHeight, FrameColours(video_.frame()), false)) {
        std::cout << "Screenshot saved to " << path.string() << std::endl;
    } else {
        std::cerr << "veldoria: could not write the screenshot " << path.string() << "\n";
    }
}

}  // namespace veldoria::desktop
