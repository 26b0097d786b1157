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
class SdlWatchHost final : public WatchHost {
  public:
    // steps: the recording, parsed.  Screenshots (F12) go into shotDir.
    SdlWatchHost(Video& video, Speaker& speaker, const std::vector<ScriptStep>& steps,
                 WatchPace pace, std::filesystem::path shotDir);

    // The recording is over: show the game's last picture until a key (F12
    // still saves it, F11 still switches full screen).
    void HoldLastPicture();

    // The chronicle's view, opened by F4, and the record it shows.
    ChronicleWindow* chronicle = nullptr;
    std::function<Chronicle()> record;

  private:
    double RealSeconds() override { return clock_.SecondsOfDay(); }
    // Answers the window; throws WindowClosed once it is closed.
    void Pump(int ms) override;
    void Show() override;
    void Composed() override;
    void Tone(int hertz, double ticks) override { speaker_.Tone(hertz, ticks); }
    // Sleep up to timeoutMs for an event (less than 0: a few times a second
    // until one comes), then handle every event waiting.
    void Answer(int timeoutMs);
    void Handle(const SDL_Event& event);
    void OpenChronicle();
    void Screenshot();

    Video& video_;
    Speaker& speaker_;
    std::filesystem::path shotDir_;
    Clock clock_;
    bool dirty_ = false;
    bool closed_ = false;
    bool keyPressed_ = false;
};

}  // namespace veldoria::desktop
