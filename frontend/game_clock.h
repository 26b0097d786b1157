// The game's clock and keyboard buffer on a real-time host (the desktop
// window, the web page), with no tie to either.
//
// The game's clock moves only where the headless host's clock moves: one
// tick at each WaitForTick (the host sleeps until real time has caught up),
// and on to real time when a key comes while the game waits for one.  Keys
// enter the game's keyboard buffer only at those moments, stamped with the
// tick, or at the game's looks at the keyboard with POLLKEY, stamped with the
// look's number.  A game is then a function of its starting time and the
// stamped keys it took, so a recording of them replays exactly in the
// headless host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "frontend/recorder.h"
#include "platform/host.h"

namespace veldoria {

// A key in the game's keyboard buffer and the moment it entered it.
struct StampedKey {
    KeyEvent key;
    KeyStamp stamp;
};

class GameClock {
  public:
    // The PC BIOS buffer holds 15 keys; further keys are dropped, as there.
    static constexpr std::size_t kBufferSize = 15;

    // startTick: real time at the start, in ticks since the midnight before.
    explicit GameClock(std::uint64_t startTick);

    // The game's clock in ticks since that midnight, and as the PC shows it.
    std::uint64_t Tick() const { return tick_; }
    std::uint32_t Ticks() const { return static_cast<std::uint32_t>(tick_ % kTicksPerDay); }
    std::uint32_t StartTick() const { return startTick_; }

    // The tick a WaitForTick waits for: the host sleeps until real time
    // reaches it, then calls Advance.
    std::uint64_t NextTick() const { return tick_ + 1; }
    // A key came while the game waited for one and real time is now: the
    // tick the clock moves to, now or one tick on if now is not past the
    // game's clock, so the key never shares a tick with what the game did
    // before it began to wait.  The host sleeps until real time reaches it,
    // then calls Advance with it.
    std::uint64_t KeyArrivalTick(std::uint64_t now) const;
    // The clock moves to tick (NextTick when not given).
    void Advance(std::optional<std::uint64_t> tick = std::nullopt);

    // Go on from a game replayed elsewhere (a resumed game): the clock at
    // tick, the looks at the keyboard counted to polls.
    void GoOnFrom(std::uint64_t tick, std::uint64_t polls);

    // The game looks at the keyboard with POLLKEY: the number of this look.
    std::uint64_t NextPoll() { return ++polls_; }
    // A key enters the game's keyboard buffer now (poll 0), or at the look
    // numbered poll.  Dropped when the buffer is full.
    void Admit(KeyEvent key, std::uint64_t poll = 0);
    // The oldest key in the buffer, taken out of it.
    std::optional<StampedKey> Take();

  private:
    std::uint64_t tick_;
    std::uint32_t startTick_;
    std::deque<StampedKey> buffer_;
    std::uint64_t polls_ = 0;
};

}  // namespace veldoria
