// The game's clock held still while the player is away from the game: the
// chronicle is open, a watched game is paused, or the page holds the game
// for a reason of its own.  Time held is left out of the game's time, so a
// game goes on where it stood, and a watched game keeps its pace.  Every
// host holds its clock here, the window and the page alike.
#pragma once

namespace veldoria {

// Why the clock is held; each is let go by itself.
enum class HoldReason : unsigned { Chronicle = 1, Pause = 2, Page = 4 };

class ClockHold {
  public:
    // Hold the clock for why (on) or let go of it (off) at real time now, in
    // seconds.  Holding twice for one reason is holding once.
    void Hold(HoldReason why, bool on, double now);
    bool Held() const { return reasons_ != 0; }
    bool HeldFor(HoldReason why) const { return (reasons_ & static_cast<unsigned>(why)) != 0; }
    // The game's time at real time now: real time less every time held; it
    // stands still while held.
    double Seconds(double now) const;

  private:
    unsigned reasons_ = 0;
    double heldSince_ = 0;  // real time when the present hold began
    double heldTotal_ = 0;  // the seconds of the holds let go
};

}  // namespace veldoria
