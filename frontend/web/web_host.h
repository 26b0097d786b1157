// The web page's host: the canvas, the keyboard (and the on-screen keypad),
// the clock and WebAudio tones, through the small JavaScript imports of
// library.js.  The game runs compiled with ASYNCIFY, so each of its waits is
// a yield to the browser: while it sleeps the page stays alive, the page
// hands over the keys pressed (veldoria_web_press) and the latest frame is
// on the canvas.
//
// The real-time loop is the desktop's (frontend/real_time_host.h), so a game
// played on the page replays exactly in the headless runner.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "frontend/real_time_host.h"
#include "frontend/web/live_text.h"
#include "frontend/web/pointer_play.h"

namespace veldoria::web {

// Work done between two of the game's waits, outside the rules: a write
// whose sync yields to the browser may only start here.  Reached by a
// virtual call, never through the standard library, so ASYNCIFY can resume
// it.
class BetweenWaits {
  public:
    virtual ~BetweenWaits() = default;
    virtual void Service() = 0;
};

class WebHost : public RealTimeHost {
  public:
    // The page's one host: the page's key presses reach it.
    WebHost();
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Takes the frame; it reaches the canvas when the game next waits.
    void Present(const Screen& screen) override;
    void Sound(int hertz, double ticks) override;
    void Waiting(const KeyWait& wait) override;
    // In the page's message and on the console.
    void FileProblem(const std::string& text) override;

    // The page's pointer, keypad and settings; without them the page plays
    // by keyboard only, in the standard colours.
    void Attach(PointerPlay& pointing);
    // Work to do after each wait (at most one).
    void Attach(BetweenWaits& service) { service_ = &service; }
    // The page's live text, for the program to head it.
    LiveText& liveText() { return liveText_; }
    // Told what the game waits for at each of its waits (the game's hand-over
    // screens), after the pointer.  It must not wait itself.
    std::function<void(const KeyWait& wait)> onWaiting;

  private:
    using Frame = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

    double RealSeconds() override;
    // Hand the browser its turn: for up to ms, or until a key comes.
    void Pump(int ms, bool forKey) override;
    void Show() override;
    void ShowChronicle() override;

    PointerPlay* pointing_ = nullptr;
    BetweenWaits* service_ = nullptr;
    LiveText liveText_;                // the screen's words, for the page
    std::unique_ptr<Frame> composed_;  // the frame on the canvas (or about to be)
    std::unique_ptr<Frame> scratch_;   // the next frame, composed to compare
    std::unique_ptr<std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4>> rgba_;
    bool dirty_ = false;  // the canvas needs drawing
};

}  // namespace veldoria::web
