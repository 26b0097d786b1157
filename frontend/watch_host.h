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
#include <string>
#include <vector>

#include "frontend/clock_hold.h"
#include "platform/headless/headless_host.h"

namespace veldoria {

// How fast a watched game plays: at the pace it was played; fast, four times
// that pace with the player's thinking at a prompt cut short (a pace still
// to follow: kFastSpeedUp, kFastLongestWait); or at once to its last
// picture (a picture and the share of the keys replayed now and then, so
// the window or the page stays alive and says how far it is).
enum class WatchPace { Recorded, Fast, Instant };

// The fast pace: the recorded time this many times faster.  Four is the
// most at which a battle's rounds (three ticks apart at the game's own
// speed) still show one by one at 60 pictures a second, and the computer's
// announcements stay long enough to read.
inline constexpr double kFastSpeedUp = 4;
// The fast pace: the longest the watch stands at a prompt, in its own
// seconds, however long the player thought there.  A person's recording
// is mostly thinking; the game's own moves keep their time.
inline constexpr double kFastLongestWait = 1;

// The keys a recording holds (key, type, at and poll lines).  One without
// any is empty: it would show nothing but the title picture, so every
// watch refuses it.
std::uint64_t RecordingKeys(const std::vector<ScriptStep>& steps);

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
    // Only notes the screen: it is composed when it is next shown, so the
    // fast paces compose no picture nobody sees.  The screen must last as
    // long as the game (it is the game's own).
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

    // The share of the recording's keys the game has taken, 0 to 1 (1 for a
    // recording without keys).
    double Progress() const;
    // The recording is over, its last picture shows: the sign says nothing
    // of the replay any more.
    void Ended();
    // What the watch says of itself, for the window's notice and title and
    // the page's message: "Paused" while paused, "Replaying: 42% of the
    // keys" while the instant pace goes to the end ("Paused at 42% of the
    // keys" both), else "".
    std::string Sign() const;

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
    // Show the latest picture if it is not shown yet: the screen presented
    // last is composed first (Composed), then the host draws (Draw).
    void Show();
    virtual void Draw() = 0;
    // A new picture was composed into frame(), from this screen.
    virtual void Composed(const Screen& screen) = 0;
    // The sign changed (see Sign), at the watch's next answer at the latest.
    virtual void Signed(const std::string& sign) { (void)sign; }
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
    // Where the pace stands: the watch's seconds the game's ticks since the
    // watch began should take (the recorded time, faster and cut short at
    // the fast pace).
    double PacedSeconds() const;
    // Tell the host of a changed sign.
    void Resign();

    HeadlessHost inner_;
    WatchPace pace_;
    std::unique_ptr<Frame> composed_;
    const Screen* latest_ = nullptr;  // the screen presented last, if not composed yet
    ClockHold hold_;
    std::uint64_t keys_ = 0;      // the recording's keys
    std::uint64_t taken_ = 0;     // the keys the game has taken
    std::uint64_t cutTicks_ = 0;  // the fast pace: the player's thinking left out
    std::string sign_;            // as the host was last told
    bool ended_ = false;          // the recording is over
    double start_ = 0;            // the watch's clock at the game's first step
    double lastAnswered_ = 0;     // Playing() when the player was last answered
    bool started_ = false;        // the game has stepped
    bool stepping_ = false;       // playing on to the end of the turn
    bool turnEnded_ = false;      // a turn ended since the last step
};

}  // namespace veldoria
