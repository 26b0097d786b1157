// Watching a recording on the page: the watched game's pictures go to the
// canvas at the pace chosen.  The page's own keys never reach the game;
// Space pauses (the page holds the game, as the chronicle does) and N plays
// on to the end of the turn (watch.js).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/watch_host.h"

namespace veldoria::web {

class ReplayHost final : public WatchHost {
  public:
    // colours: the palette the picture is shown in.
    ReplayHost(const std::vector<ScriptStep>& steps, WatchPace pace,
               const std::array<std::uint32_t, 16>& colours);

    // The recording is over: the game's last picture goes to the canvas.
    void ShowLastPicture() { Show(); }
    // A turn of the game ended (from the chronicle's observer): when the
    // page pauses there (N), the picture goes to the canvas and the game
    // waits at its next step.
    void TurnEnded();

  private:
    // Lets the page run between the game's steps, at the pace.
    void Follow() override;
    void Composed() override { dirty_ = true; }
    void Tone(int hertz, double ticks) override;
    void Show();

    std::array<std::uint32_t, 16> colours_;
    std::unique_ptr<std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4>> rgba_;
    double start_ = 0;       // the page's seconds of day when the watch began
    double lastShown_ = 0;   // the page's seconds of day when the page last ran
    bool dirty_ = false;     // the canvas needs the frame composed
    bool stopHere_ = false;  // the page pauses at the game's next step
};

}  // namespace veldoria::web
