// Watching a recording in the window: the watched game's pictures go to the
// window at the pace chosen.  Space pauses and goes on, N plays on to the end of the turn
// and pauses there, F4 opens the chronicle, Esc stops watching.  The watch's
// sign (paused, the instant pace's progress) stands in a notice and in the
// title, with the game's prompt.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/sdl/chronicle_window.h"
#include "frontend/sdl/notice_view.h"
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
    // still saves it, F11 still switches full screen).  Throws WindowClosed
    // when the window is closed meanwhile.
    void HoldLastPicture();

    // The chronicle's view, opened by F4, and the record it shows.
    ChronicleWindow* chronicle = nullptr;
    std::function<Chronicle()> record;
    // The game's prompt on a screen, for the title (PromptOf).
    std::function<std::string(const Screen& screen)> readPrompt;

  private:
    double RealSeconds() override { return clock_.SecondsOfDay(); }
    // Answers the window; throws WindowClosed once it is closed.
    void Pump(int ms) override;
    void Draw() override;
    void Composed(const Screen& screen) override;
    void Signed(const std::string& sign) override;
    void ShowTitle();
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
    NoticeView notice_;
    std::string sign_;    // the watch's sign, in the notice and the title
    std::string prompt_;  // the game's prompt, in the title
    std::string title_;   // as the window has it
    bool dirty_ = false;
    bool closed_ = false;
    bool keyPressed_ = false;
};

}  // namespace veldoria::desktop
