// What the player does in the chronicle's view, the same in the window and
// the page: the keys (as the game's KeyEvents: a gamepad or a toolbar gives
// the same ones), a click, touch or drag on the slider, and the pace at
// which the turns play on.  The view's keys are its own: none of them
// reaches the game.
#pragma once

#include <cstddef>
#include <string>

#include "frontend/chronicle_view.h"
#include "frontend/pad_button.h"
#include "platform/host.h"

namespace veldoria {

// The paces the turns can be played at, in turns a second.
inline constexpr int kChroniclePaces[] = {2, 5, 10, 25, 60};

// Where the slider takes the pointer: the slider grown about its middle to
// at least band pixels high, so that a finger finds it where the drawn
// slider is thinner than a fingertip.
ViewBox SliderBand(const ChronicleLayout& layout, int band);

class ChronicleControl {
  public:
    // What a key asks of the host beyond the view itself.
    enum class Order { None, Close, SaveChart, SaveRecord };

    // Open the view on a record of so many turns, at its last turn.
    void Open(std::size_t turns);
    // The record grew or shrank while open (a game watched on): the turn
    // shown stays where it was, within the record.
    void Resize(std::size_t turns);
    bool open() const { return open_; }

    // Left and Right a turn, PgUp and PgDn a tenth of the game, Home and End
    // its ends, Up and Down the chart in front (where not all have room),
    // Space plays or pauses, + and - the pace, F12 saves the chart, S the
    // record; Esc, F4 and Q close.  Any other key is ignored.
    Order Key(KeyEvent key);
    // A gamepad's button: the d-pad's left and right a turn, up and down the
    // chart in front, the shoulders a tenth, A plays or pauses, B or Back
    // closes; any other is ignored.
    Order Button(PadButton button);
    // Play the turns on, or pause them (Space, a gamepad's A, a button on a
    // touch screen); standing at the last turn, play starts at the first.
    void PlayOrPause();
    // The pointer pressed, moved while pressed, or released at (x, y) of
    // the view's picture: on the slider's band (SliderBand, at least band
    // pixels high: a fingertip) it picks the turn under it and holds it
    // while dragged.  True when the turn shown changed.
    bool Pointer(const ChronicleLayout& layout, int x, int y, bool down, int band = 0);
    // Real time passes while the view is open: playing, the turns move on
    // at the pace.  True when the turn shown changed; play stops at the
    // last turn.
    bool Pass(double seconds);

    std::size_t shown() const { return shown_; }
    // The chart in front (ChronicleFrame::chart), 0..3.  Where not all the
    // charts have room, a press of the pointer on them (Pointer, then true)
    // brings the next one to the front, as Down does.
    int chart() const { return chart_; }
    bool playing() const { return playing_; }
    int pace() const { return kChroniclePaces[pace_]; }
    // The keys line for the foot of the view.
    std::string Hint(bool narrow) const;

  private:
    void Show(std::size_t turn);
    // The keys without a character: the slider's moves and F12.
    Order Move(std::uint8_t scan);
    // The pointer pressed or released: a press on the charts, where not
    // all have room, brings the next one to the front (true).
    bool ChartPress(const ChronicleLayout& layout, int x, int y, bool down);

    bool open_ = false;
    bool playing_ = false;
    bool dragging_ = false;
    bool pressing_ = false;  // the pointer is down (a press, then moves)
    std::size_t turns_ = 0, shown_ = 0;
    int pace_ = 1;
    int chart_ = 0;
    double owed_ = 0;  // part of a turn played and not yet shown
};

}  // namespace veldoria
