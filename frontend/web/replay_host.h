// Watching a recording on the page: the watched game's pictures go to the
// canvas at the pace chosen.  The page's own keys never reach the game.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/watch_host.h"

namespace veldoria::web {

class ReplayHost final : public WatchHost {
  public:
    ReplayHost(const std::vector<ScriptStep>& steps, WatchPace pace);

    // The recording is over: the game's last picture goes to the canvas.
    void ShowLastPicture() { Show(); }

  private:
    // Lets the page run between the game's steps, at the pace.
    void Follow() override;
    void Composed() override { dirty_ = true; }
    void Tone(int hertz, double ticks) override;
    void Show();

    std::unique_ptr<std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4>> rgba_;
    double start_ = 0;      // the page's seconds of day when the watch began
    double lastShown_ = 0;  // the page's seconds of day when the page last ran
    bool dirty_ = false;    // the canvas needs the frame composed
};

}  // namespace veldoria::web
