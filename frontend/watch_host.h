// Watching a recording, in the window or on the page: the keys and the
// game's clock come from the recording exactly as veldoria-headless plays it
// (the headless host's virtual clock), so the watched game is the recorded
// one to the last pixel.  A host only shows the pictures at the pace chosen,
// sounds the tones at the recorded pace and answers the player between the
// game's steps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/headless/headless_host.h"

namespace veldoria {

// How fast a watched game plays: at the pace it was played, a picture a
// display frame as fast as the game goes, or at once to its last picture
// (a picture now and then, so the window or the page stays alive).
enum class WatchPace { Recorded, Fast, Instant };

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

  protected:
    // steps: the recording, parsed; the game's clock starts at its first
    // clock line.
    WatchHost(const std::vector<ScriptStep>& steps, WatchPace pace);

    // After each step of the game (a tick, a key taken): follow the pace and
    // answer the player.  May throw to end the watch.
    virtual void Follow() = 0;
    // A new picture was composed into frame().
    virtual void Composed() = 0;
    // A tone at the recorded pace, ticks long.
    virtual void Tone(int hertz, double ticks) = 0;

    WatchPace pace() const { return pace_; }
    // Where the recorded pace stands: the game's seconds since the watch
    // began.
    double GameSeconds() const { return static_cast<double>(inner_.ticksPassed) / kTicksPerSecond; }
    // The game's picture as it was last composed.
    const Frame& frame() const { return *composed_; }

  private:
    HeadlessHost inner_;
    WatchPace pace_;
    std::unique_ptr<Frame> composed_;
};

}  // namespace veldoria
