// A game resumed from its kept recording: the recording is replayed at once,
// on the headless host's virtual clock (no waiting, no sound, no picture
// shown), and once its last key is taken the game goes on live on the
// player's host, its clock and its looks at the keyboard going on from where
// the replay left them.  The game is then the one that was recorded, to the
// random draw: every draw is a function of the keys and the clock.  Written
// once for the window and the page.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/host.h"

namespace veldoria {

class ReplayThenLive final : public Host {
  public:
    // Hands the game on to the live host: its clock at tick, its looks at
    // the keyboard counted to polls (RealTimeHost::GoOnFrom).
    using GoOn = std::function<void(std::uint32_t tick, std::uint64_t polls)>;

    // kept: the recording, parsed; live: the host the game goes on in.
    ReplayThenLive(Host& live, GoOn goOn, const std::vector<ScriptStep>& kept);

    std::uint32_t Ticks() override;
    void WaitForTick() override;
    std::optional<KeyEvent> TakeKey(KeyRead how) override;
    // Kept while replaying; the last picture is shown when the game goes on.
    void Present(const Screen& screen) override;
    void Sound(int hertz, double ticks) override;
    void Beep() override;
    void Waiting(const KeyWait& wait) override;
    void FileProblem(const std::string& text) override { live_.FileProblem(text); }

    bool Replaying() const { return replaying_; }
    // The replay as the headless host counts it (tones, ticks passed).
    const HeadlessHost& replay() const { return replay_; }
    // Told once, as the game goes on live, before the live host hears of it.
    // A virtual call, not a std::function: what it does may write a file,
    // whose fsync sleeps on the page, and the page's game can only sleep
    // through its own functions (docs/web.md, ASYNCIFY).
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void GoesLive() = 0;
    };
    Listener* onLive = nullptr;

  private:
    // The game goes on live at its first step past the recording's keys.
    bool Live();

    Host& live_;
    GoOn goOn_;
    HeadlessHost replay_;
    bool replaying_ = true;
    const Screen* last_ = nullptr;  // the game's screen, as last presented
    std::optional<KeyWait> waiting_;
};

}  // namespace veldoria
