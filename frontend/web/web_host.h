// The web page's host: the canvas, the keyboard (and the on-screen keypad),
// the clock and WebAudio tones, through the small JavaScript imports of
// library.js.  The game runs compiled with ASYNCIFY, so each of its waits is
// a yield to the browser: while it sleeps the page stays alive, keys are
// queued on the JavaScript side and the latest frame is on the canvas.
//
// The clock follows the desktop's rule (frontend/game_clock.h), so a game
// played on the page replays exactly in the headless runner.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "frontend/game_clock.h"
#include "frontend/web/comfort.h"
#include "platform/host.h"

namespace veldoria::web {

class WebHost : public Host {
  public:
    WebHost();

    std::uint32_t Ticks() override { return clock_.Ticks(); }
    // Yields to the browser until real time reaches the next tick.
    void WaitForTick() override;
    // Wait yields until a key comes; Poll and Flush return at once.
    std::optional<KeyEvent> TakeKey(KeyRead how) override;
    // Takes the frame; it reaches the canvas when the game next waits.
    void Present(const Screen& screen) override;
    void Sound(int hertz, double ticks) override;
    // The console beep: 896 Hz (the PC BIOS's beep) for a fifth of a second.
    void Beep() override;
    void Waiting(const KeyWait& wait) override;

    // The page's pointer, keypad and settings; without them the page plays
    // by keyboard only, in the standard colours.
    void Attach(Comfort& comfort);

    // Called with every key the game takes (not the keys it flushes) and the
    // moment it entered the keyboard buffer.
    std::function<void(const KeyStamp& stamp, KeyEvent key)> onKeyTaken;
    // The tick the game's clock started at.
    std::uint32_t StartTick() const { return clock_.StartTick(); }

  private:
    using Frame = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

    // Real time as a count of ticks since the midnight before the start.
    static std::uint64_t RealTick();
    // Yield, showing the frame, until real time reaches tick.
    void SleepUntil(std::uint64_t tick);
    // Move the keys the page has queued into the game's keyboard buffer.
    void AdmitKeys(std::uint64_t poll = 0);
    std::optional<KeyEvent> TakeAdmitted(bool record);
    void ShowIfChanged();
    // Hand the browser its turn: for up to ms, or until a key comes.
    void Yield(int ms, bool forKey);
    // At a poll: show the frame, and hold it until about a display frame has
    // passed since the last poll.
    void PaceToDisplay();

    GameClock clock_;
    Comfort* comfort_ = nullptr;
    std::unique_ptr<Frame> composed_;  // the frame on the canvas (or about to be)
    std::unique_ptr<Frame> scratch_;   // the next frame, composed to compare
    std::unique_ptr<std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4>> rgba_;
    bool dirty_ = false;   // the canvas needs drawing
    double lastPace_ = 0;  // real time of the last poll, in seconds of the day
};

}  // namespace veldoria::web
