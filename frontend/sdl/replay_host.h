// Watching a recording in the window: the watched game's pictures go to the
// window at the pace chosen.  Space pauses and goes on, N plays on to the end of the turn
// and pauses there, F4 opens the chronicle, Esc stops watching.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "frontend/sdl/chronicle_window.h"
#include "frontend/sdl/options.h"
#include "frontend/sdl/speaker.h"
#include "frontend/sdl/timer.h"
#include "frontend/sdl/video.h"
#include "frontend/watch_host.h"

namespace veldoria::desktop {

// The game's steps throw WindowClosed when the player closed the window or
// pressed Esc.
class ReplayHost final : public WatchHost {
  public:
    // steps: the recording, parsed.  Screenshots (F12) go into shotDir.
    ReplayHost(Video& video, Speaker& speaker, const std::vector<ScriptStep>& steps, WatchPace pace,
               std::filesystem::path shotDir);

    // A turn of the game ended (from the chronicle's observer): N pauses
    // here.  Only marks it; the pause comes at the game's next wait.
    void TurnEnded();
    // The recording is over: show the game's last picture until a key (F12
    // still saves it, F11 still switches full screen).
    void HoldLastPicture();

    // The chronicle's view, opened by F4, and the record it shows.
    ChronicleWindow* chronicle = nullptr;
    std::function<Chronicle()> record;

  private:
    // After the game moved on: follow the pace, answer the window, pause.
    void Follow() override;
    void Composed() override;
    void Tone(int hertz, double ticks) override { speaker_.Tone(hertz, ticks); }
    void Pump(int timeoutMs);
    void Handle(const SDL_Event& event);
    void OpenChronicle();
    void Render();
    void Screenshot();
    // Real seconds the watch has been playing (pauses left out).
    double Playing() const;

    Video& video_;
    Speaker& speaker_;
    std::filesystem::path shotDir_;
    Clock clock_;
    double start_ = 0;      // real seconds when the watch began, moved on by pauses
    Uint64 lastShown_ = 0;  // SDL milliseconds of the last picture shown
    bool dirty_ = false;
    bool closed_ = false;
    bool paused_ = false;
    bool stepping_ = false;   // N: play on to the end of the turn
    bool turnEnded_ = false;  // a turn ended since the last wait
    bool keyPressed_ = false;
};

}  // namespace veldoria::desktop
