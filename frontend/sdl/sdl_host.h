// The desktop host: the game's window, keyboard, clock and speaker.  The
// game sleeps in WaitForTick and TakeKey; while it sleeps the window keeps
// answering, keys are kept for the keyboard buffer, and the latest frame is
// shown.
//
// The real-time loop is the one the web page shares (frontend/real_time_host.h):
// a recording of a game replays exactly in the headless host.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontend/real_time_host.h"
#include "frontend/sdl/chronicle_window.h"
#include "frontend/sdl/keys.h"
#include "frontend/sdl/notice_view.h"
#include "frontend/sdl/pointer_play.h"
#include "frontend/sdl/speaker.h"
#include "frontend/sdl/timer.h"
#include "frontend/sdl/video.h"
#include "platform/host.h"

namespace veldoria::desktop {

class SdlHost : public RealTimeHost {
  public:
    // Screenshots (F12) go into shotDir.  Once the player has closed the
    // window, the game's next wait throws WindowClosed.
    SdlHost(Video& video, Speaker& speaker, std::filesystem::path shotDir);

    // Takes the frame; it is drawn when the game next waits.
    void Present(const Screen& screen) override;
    void Sound(int hertz, double ticks) override;
    // Tells the pointer and keypad what the game waits for.
    void Waiting(const KeyWait& wait) override;

    // The pointer, keypad and settings keys, when the program wants them:
    // their events come first and their keys enter the keyboard buffer.
    void Attach(PointerPlay& pointing);
    // A short notice over the picture ("Volume 80", "Screenshot saved ..."):
    // it fades after a few seconds and never touches the game's screen.
    void Notify(std::string text);
    // Offer the player a choice in a notice that stands over the window
    // until answered: true for Enter, or a click or tap on the notice; false
    // for any other key, which the game then takes at its first question, as
    // if it had been pressed there.  Throws WindowClosed when the window is
    // closed first.
    bool Offer(std::string text);
    // A notice that stands over the window until the player's next key or
    // click, which the game then takes as usual: a warning, or where a file
    // was saved, for the player to read at leisure.  A short notice shown
    // meanwhile (Notify) passes over it, and it is back once that fades.
    void Tell(std::string text);
    // Put text on the system's clipboard; false when it could not be.
    bool ToClipboard(const std::string& text);
    // In the window's notice and on standard error.
    void FileProblem(const std::string& text) override;
    // What the game's screen asks or tells the player now, as one line, for
    // the window's title; set by the program, which knows the game.
    std::function<std::string(const Screen& screen)> readPrompt;
    // In a game played by hand-over: the faction whose hand-over screen the
    // game waits at (0 when it waits for anything else), and what to do
    // once that screen shows, before its key: offer to send the game on
    // (an Offer, whose other keys are the screen's key).  Set by the
    // program, which knows the game.
    std::function<int(const KeyWait& wait)> handOverDue;
    std::function<void(int faction)> offerHandOver;

    // The chronicle's view and the record it shows: F4 opens it at any time,
    // and it opens by itself at the next key wait after OpenChronicleSoon.
    // While it is open the game waits and its clock stands still.
    void AttachChronicle(ChronicleWindow& window, std::function<Chronicle()> record);

  private:
    SdlHost(Clock clock, Video& video, Speaker& speaker, std::filesystem::path shotDir);

    double RealSeconds() override { return clock_.SecondsOfDay(); }
    // Sleep up to timeoutMs for an event (less than 0: a few times a second
    // until one comes), then handle every event waiting.
    void Pump(int timeoutMs, bool forKey) override;
    void Show() override;
    void Handle(const SDL_Event& event);
    // The keys the host keeps for itself: fullscreen and screenshot.
    bool HostKey(const SDL_KeyboardEvent& key);
    // The window's keys while the chronicle is open, as in play: full
    // screen, F9 and the settings keys (F5 to F8, F10); true when taken.
    bool ChronicleWindowKey(const SDL_KeyboardEvent& key);
    void Screenshot();
    void RestoreStandingNotice();
    // Show the chronicle until it is closed; the game's clock holds.  Ends
    // the game when the window was closed meanwhile.
    void ShowChronicle() override;

    Clock clock_;
    Video& video_;
    Speaker& speaker_;
    KeyAssembler keys_;
    std::filesystem::path shotDir_;
    std::unique_ptr<Frame> composed_;
    bool dirty_ = false;  // the window needs drawing
    bool closed_ = false;
    PointerPlay* pointing_ = nullptr;
    NoticeView notice_;
    ChronicleWindow* chronicle_ = nullptr;
    std::function<Chronicle()> record_;
    std::optional<KeyEvent> firstAnswer_;  // the key that answered an offer, for the game
    bool promptDue_ = false;               // the title must take the game's prompt
    bool standing_ = false;                // the notice stands until the next key
    // The standing notice's or the offer's text, back after a short notice.
    std::string standingText_;
    int offerDue_ = 0;  // the hand-over screen shown or to show: the faction to offer
};

}  // namespace veldoria::desktop
