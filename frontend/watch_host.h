// Watching a recording, in the window or on the page: the keys and the
// game's clock come from the recording exactly as veldoria-headless plays it
// (the headless host's virtual clock), so the watched game is the recorded
// one to the last pixel.  The pace, the pause, the turn played on to its end
// and the hold of the clock are the watch's own, here: a host only turns
// the player's keys and buttons into orders, sleeps as long as it is told
// (answering the player meanwhile), shows the picture and sounds the tones.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "frontend/clock_hold.h"
#include "platform/headless/headless_host.h"

namespace veldoria {

// How fast a watched game plays: at the pace it was played, a picture a
// display frame as fast as the game goes, or at once to its last picture
// (a picture now and then, so the window or the page stays alive).
enum class WatchPace { Recorded, Fast, Instant };

// What the player asks of a watched game: pause it or play on (Space, the
// page's Pause button), or play on to the end of the turn and pause there
// (N, the page's Turn button).
enum class WatchOrder { PauseOrPlay, PlayOneTurn };

class WatchHost : public Host {
  public:
    using Frame = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

    std::uint32_t Ticks() final { return inner_.Ticks(); }
    void WaitForTick() final;
    // Throws ScriptEnded when the game waits and the recording has no key
    // left.
    std::optional<KeyEvent> TakeKey(KeyRead how) final;
    void Present(const Screen& screen) final;
    // Sounds only at the recorded pace.
    void Sound(int hertz, double ticks) final;
    void Beep() final { Sound(kBeepHertz, kBeepTicks); }

    // The player's order; it takes effect at the game's next step (a host
    // asleep in its wait ends the sleep to let it).
    void Order(WatchOrder order);
    // A turn of the game ended (from the chronicle's observer): a turn
    // played on to its end pauses at the game's next step.  Only marks it:
    // safe from inside the rules.
    void TurnEnded() { turnEnded_ = true; }
    bool Paused() const { return hold_.HeldFor(HoldReason::Pause); }
    // Told each time the watch pauses or plays on (the page's button says
    // which).
    std::function<void(bool paused)> onPaused;

    // Hold the watch's clock for why (the chronicle is open), or let go of
    // it: while it is held the game waits at its next step and the pace
    // leaves the time out.
    void Hold(HoldReason why, bool on) { hold_.Hold(why, on, RealSeconds()); }
    // The watch's time: the real seconds it has played, holds left out.
    double Playing() { return hold_.Seconds(RealSeconds()) - start_; }

  protected:
    // steps: the recording, parsed; the game's clock starts at its first
    // clock line.  The pace begins at the host's first look at real time,
    // when the game first steps.
    WatchHost(const std::vector<ScriptStep>& steps, WatchPace pace);

    // Real time in seconds; it never runs backwards.
    virtual double RealSeconds() = 0;
    // Let up to ms milliseconds pass while answering the player (0: only
    // what is there; less than 0: until the player does something).  May
    // throw to end the watch (the window closed, Esc).
    virtual void Pump(int ms) = 0;
    // Show the latest picture if it is not shown yet.
    virtual void Show() = 0;
    // A new picture was composed into frame().
    virtual void Composed() = 0;
    // A tone at the recorded pace, ticks long.
    virtual void Tone(int hertz, double ticks) = 0;

    WatchPace pace() const { return pace_; }
    // The game's picture as it was last composed.
    const Frame& frame() const { return *composed_; }
    // The hold itself, for a host whose player holds it from outside.
    ClockHold& clockHold() { return hold_; }

  private:
    // After each step of the game (a tick, a key taken): keep the pace,
    // answer the player and wait while the watch is held.
    void Follow();
    void Pause(bool on);
    // Where the recorded pace stands: the game's seconds since the watch
    // began.
    double GameSeconds() const { return static_cast<double>(inner_.ticksPassed) / kTicksPerSecond; }

    HeadlessHost inner_;
    WatchPace pace_;
    std::unique_ptr<Frame> composed_;
    ClockHold hold_;
    double start_ = 0;         // the watch's clock at the game's first step
    double lastAnswered_ = 0;  // Playing() when the player was last answered
    bool started_ = false;     // the game has stepped
    bool stepping_ = false;    // playing on to the end of the turn
    bool turnEnded_ = false;   // a turn ended since the last step
};

}  // namespace veldoria
