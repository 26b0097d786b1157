// Watching a recording on the page: the watched game's pictures go to the
// canvas at the pace chosen.  The page's own keys never reach the game;
// Space or the Pause button pauses and N or the Turn button plays on to the
// end of the turn (watch.js hands them over as orders, and the page's hold
// of the clock comes here as well, frontend/web/page_hold.h).  The watch's
// sign (paused, the instant pace's progress) goes to the page's message
// and its title, and the game's words to the live text, as in play.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/watch_host.h"
#include "frontend/web/live_text.h"

namespace veldoria::web {

class WebWatchHost final : public WatchHost {
  public:
    // colours: the palette the picture is shown in.  The page's orders and
    // holds reach this host while it lives.
    WebWatchHost(const std::vector<ScriptStep>& steps, WatchPace pace,
                 const std::array<std::uint32_t, 16>& colours);
    ~WebWatchHost() override;
    WebWatchHost(const WebWatchHost&) = delete;
    WebWatchHost& operator=(const WebWatchHost&) = delete;

    // The game's words under the picture, with whose turn it is in a game
    // of several people as in play (its heading).
    LiveText& liveText() { return liveText_; }

    // The recording is over: the game's last picture goes to the canvas.
    void ShowLastPicture() {
        Ended();
        Show();
    }

  private:
    double RealSeconds() override;
    // Hands the browser its turn: for up to ms, or until the page wakes the
    // game (an order, a hold let go).
    void Pump(int ms) override;
    void Draw() override;
    void Composed(const Screen& screen) override {
        dirty_ = true;
        liveText_.Frame(screen);
    }
    void Signed(const std::string& sign) override;
    void Tone(int hertz, double ticks) override;

    LiveText liveText_;
    std::array<std::uint32_t, 16> colours_;
    std::unique_ptr<std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4>> rgba_;
    bool dirty_ = false;  // the canvas needs the frame composed
};

}  // namespace veldoria::web
