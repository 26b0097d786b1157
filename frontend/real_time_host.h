// The real-time loop the desktop window and the web page share: the game's
// clock and keyboard buffer (frontend/game_clock.h) run against real time,
// the keys the player pressed wait until the game's next tick, key wait or
// look at the keyboard, and the game is paced to the display while the
// player watches turns go by.  A host fills in three hooks: the real time
// of day, a sleep that answers the player meanwhile, and showing the frame.
// The game's clock stands still while it is held (frontend/clock_hold.h).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "frontend/clock_hold.h"
#include "frontend/game_clock.h"
#include "platform/host.h"

namespace veldoria {

class RealTimeHost : public Host {
  public:
    std::uint32_t Ticks() final { return clock_.Ticks(); }
    // Sleeps until real time reaches the game's next tick.
    void WaitForTick() final;
    // Wait sleeps until a key comes; Flush takes only keys already in the
    // buffer; Poll shows the frame and paces the game to about one poll a
    // display frame, without moving the game's clock.
    std::optional<KeyEvent> TakeKey(KeyRead how) final;
    // The console beep, as the PC BIOS sounds it.
    void Beep() final { Sound(kBeepHertz, kBeepTicks); }

    // A key the player pressed (keyboard, keypad, click, gamepad), in the
    // order they came; it enters the game's buffer at the next tick, key
    // wait or poll.
    void Press(KeyEvent key);
    // The keys pressed that have not entered the game's buffer yet.
    std::size_t KeysWaiting() const { return pressed_.size(); }

    // Called with every key the game takes (not the keys it flushes) and the
    // moment it entered the keyboard buffer.
    std::function<void(const KeyStamp& stamp, KeyEvent key)> onKeyTaken;
    // The tick the game's clock started at.
    std::uint32_t StartTick() const { return clock_.StartTick(); }
    // Go on live from a game replayed up to now (a resumed game): the game's
    // clock at tick, now, and running on from there in real time; its looks
    // at the keyboard counted to polls.
    void GoOnFrom(std::uint32_t tick, std::uint64_t polls);

    // Mark the chronicle's view to open by itself when the game next waits
    // for a key (after a game's scoreboard).  Only marks it: safe from
    // inside the rules.
    void OpenChronicleSoon() { chronicleSoon_ = true; }
    // Open it now if it was marked and has not opened (the game ended
    // without another wait for a key).
    void ShowChronicleIfDue();

    // Hold the game's clock for why, or let go of it.  While it is held the
    // game's sleeps last, whatever wakes them, until every reason has let
    // go; its clock stands still meanwhile.
    void Hold(HoldReason why, bool on) { hold_.Hold(why, on, RealSeconds()); }
    bool Held() const { return hold_.Held(); }
    // The game's time of day: real time less the time held.
    double SecondsOfDay() { return hold_.Seconds(RealSeconds()) + shift_; }

  protected:
    // startSeconds: real time at the start, in seconds since the midnight
    // before; keyWaitMs: the longest sleep while the game waits for a key
    // (a key ends it at once, so this only bounds how long the host sleeps
    // without looking; the page passes -1, no limit, and runs no timer).
    RealTimeHost(double startSeconds, int keyWaitMs);

    // Real time in seconds since the midnight before the start (may run past
    // a day); it never runs backwards.
    virtual double RealSeconds() = 0;
    // Let up to ms milliseconds pass (0: only answer what is there, less
    // than 0: until the player does something) while answering the player;
    // a key pressed ends it early.  forKey: the game waits for a key.  May
    // throw to end the game (the window was closed).
    virtual void Pump(int ms, bool forKey) = 0;
    // Show the latest frame if it is not shown yet.
    virtual void Show() = 0;
    // Show the chronicle's view until the player closes it: the game waits,
    // and its clock stands still.  May throw to end the game.
    virtual void ShowChronicle() = 0;
    // The hold itself, for a host whose player holds it from outside.
    ClockHold& clockHold() { return hold_; }

  private:
    std::uint64_t RealTick();
    // Pump, then on while the clock is held.
    void Sleep(int ms, bool forKey);
    // Sleep, answering the player, until real time reaches tick.
    void SleepUntil(std::uint64_t tick);
    // At a poll: show the frame, then wait until about a display frame has
    // passed since the last poll.
    void PaceToDisplay();
    // Move the keys pressed into the game's keyboard buffer; poll is the
    // look at the keyboard they enter at, 0 when the clock moved.
    void AdmitKeys(std::uint64_t poll = 0);
    std::optional<KeyEvent> TakeAdmitted(bool record);

    GameClock clock_;
    ClockHold hold_;
    std::deque<KeyEvent> pressed_;
    int keyWaitMs_;
    double lastPace_ = 0;  // real time of the last poll
    double shift_ = 0;     // seconds from real time to the game's (a resumed game)
    bool chronicleSoon_ = false;
};

}  // namespace veldoria
