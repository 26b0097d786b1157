// Watching a recording on the page: the keys and the game's clock come from
// the recording exactly as veldoria-headless plays it (the headless host's
// virtual clock), and the pictures go to the canvas at the pace chosen.
// The page's own keys never reach the game.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/headless/headless_host.h"

namespace veldoria::web {

// How fast a watched game plays: at the pace it was played, a picture a
// display frame as fast as the game goes, or at once (a picture now and
// then, so the page stays alive).
enum class WatchPace { Recorded, Fast, Instant };

class ReplayHost : public Host {
  public:
    // steps: the recording, parsed.
    ReplayHost(const std::vector<ScriptStep>& steps, WatchPace pace);

    std::uint32_t Ticks() override;
    void WaitForTick() override;
    // Throws ScriptEnded when the game waits and the recording has no key
    // left.
    std::optional<KeyEvent> TakeKey(KeyRead how) override;
    void Present(const Screen& screen) override;
    // Sounds only at the recorded pace.
    void Sound(int hertz, double ticks) override;
    void Beep() override;

    // The recording is over: the game's last picture goes to the canvas.
    void ShowLastPicture();

  private:
    using Frame = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

    // After the game moved on: follow the pace, let the page run.
    void Follow();
    void Show();

    HeadlessHost inner_;
    WatchPace pace_;
    std::unique_ptr<Frame> composed_;
    std::unique_ptr<std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4>> rgba_;
    double start_ = 0;      // the page's seconds of day when the watch began
    double lastShown_ = 0;  // the page's seconds of day when the page last ran
    bool dirty_ = false;    // the canvas needs the frame composed
};

}  // namespace veldoria::web
