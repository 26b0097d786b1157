// The desktop host: the game's window, keyboard, clock and speaker.  The
// game sleeps in WaitForTick and TakeKey; while it sleeps the window keeps
// answering, keys go into the keyboard buffer, and the latest frame is shown.
#pragma once

#include <SDL2/SDL_events.h>

#include <filesystem>
#include <memory>

#include "platform/host.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/speaker.h"
#include "platform/sdl/timer.h"
#include "platform/sdl/video.h"

namespace veldoria::desktop {

class SdlHost : public Host {
  public:
    // Screenshots (F12) go into shotDir.
    SdlHost(Video& video, Speaker& speaker, std::filesystem::path shotDir);

    std::uint32_t Ticks() override;
    // Sleeps until the tick changes, handling window events meanwhile.
    // Throws WindowClosed once the player has closed the window.
    void WaitForTick() override;
    // Wait sleeps until a key comes; Poll and Flush only take in the events
    // already there.  Throws WindowClosed once the window is closed.
    std::optional<KeyEvent> TakeKey(KeyRead how) override;
    // Takes the frame; it is drawn when the game next waits.
    void Present(const Screen& screen) override;
    void Sound(int hertz, double ticks) override;
    // The console beep: 896 Hz (the PC BIOS's beep) for a fifth of a second.
    void Beep() override;

  private:
    // Sleep up to timeoutMs for an event, then handle every event waiting.
    void Pump(int timeoutMs);
    void Handle(const SDL_Event& event);
    // The keys the host keeps for itself: fullscreen and screenshot.
    bool HostKey(const SDL_KeyboardEvent& key);
    void ShowIfChanged();
    void Screenshot();
    void ThrowIfClosed() const;

    Video& video_;
    Speaker& speaker_;
    Clock clock_;
    KeyAssembler keys_;
    std::filesystem::path shotDir_;
    std::unique_ptr<Frame> composed_;
    bool dirty_ = false;  // the window needs drawing
    bool closed_ = false;
};

}  // namespace veldoria::desktop
