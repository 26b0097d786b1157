// The desktop host: the game's window, keyboard, clock and speaker.  The
// game sleeps in WaitForTick and TakeKey; while it sleeps the window keeps
// answering, keys go into the keyboard buffer, and the latest frame is shown.
//
// The game's clock follows the rule of frontend/game_clock.h, which the web
// page shares: a recording of a game replays exactly in the headless host.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "frontend/game_clock.h"
#include "frontend/recorder.h"
#include "frontend/sdl/comfort.h"
#include "frontend/sdl/keys.h"
#include "frontend/sdl/speaker.h"
#include "frontend/sdl/timer.h"
#include "frontend/sdl/video.h"
#include "platform/host.h"

namespace veldoria::desktop {

class SdlHost : public Host {
  public:
    // Screenshots (F12) go into shotDir.
    SdlHost(Video& video, Speaker& speaker, std::filesystem::path shotDir);

    std::uint32_t Ticks() override;
    // Sleeps until the tick changes, handling window events meanwhile.
    // Throws WindowClosed once the player has closed the window.
    void WaitForTick() override;
    // Wait sleeps until a key comes; Flush only takes in the events already
    // there; Poll shows the frame and paces the game to about one poll a
    // display frame, without moving the game's clock.  Throws WindowClosed
    // once the window is closed.
    std::optional<KeyEvent> TakeKey(KeyRead how) override;
    // Takes the frame; it is drawn when the game next waits.
    void Present(const Screen& screen) override;
    void Sound(int hertz, double ticks) override;
    // The console beep: 896 Hz (the PC BIOS's beep) for a fifth of a second.
    void Beep() override;
    // Tells the pointer and keypad what the game waits for.
    void Waiting(const KeyWait& wait) override;

    // The pointer, keypad and settings keys, when the program wants them:
    // their events come first and their keys enter the keyboard buffer.
    void Attach(Comfort& comfort);

    // Called with every key the game takes (not the keys it flushes) and the
    // moment it entered the keyboard buffer.
    std::function<void(const KeyStamp& stamp, KeyEvent key)> onKeyTaken;
    // The tick the game's clock started at.
    std::uint32_t StartTick() const { return game_.StartTick(); }

  private:
    // Sleep up to timeoutMs for an event, then handle every event waiting.
    void Pump(int timeoutMs);
    void Handle(const SDL_Event& event);
    // The keys the host keeps for itself: fullscreen and screenshot.
    bool HostKey(const SDL_KeyboardEvent& key);
    void ShowIfChanged();
    // At a poll: show the frame, then wait until about a display frame has
    // passed since the last poll.
    void PaceToDisplay();
    void Screenshot();
    void ThrowIfClosed() const;
    // Real time as a count of ticks since the midnight before the start.
    std::uint64_t RealTick() const;
    // Sleep, answering the window, until real time reaches tick.
    void SleepUntil(std::uint64_t tick);
    // Move the keys that have come into the game's keyboard buffer; poll is
    // the look at the keyboard they enter at, 0 when the clock moved.
    void AdmitKeys(std::uint64_t poll = 0);
    std::optional<KeyEvent> TakeAdmitted(bool record);

    Video& video_;
    Speaker& speaker_;
    Clock clock_;
    KeyAssembler keys_;
    std::filesystem::path shotDir_;
    std::unique_ptr<Frame> composed_;
    bool dirty_ = false;  // the window needs drawing
    bool closed_ = false;
    GameClock game_;         // the game's clock and keyboard buffer
    Uint64 lastPaceMs_ = 0;  // real time of the last poll, in SDL milliseconds
    Comfort* comfort_ = nullptr;
};

}  // namespace veldoria::desktop
