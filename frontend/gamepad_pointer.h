// The gamepad's pointer, the same on the desktop and the page: the left
// stick (past its resting wobble) or the d-pad moves it over the output at a
// speed that crosses its height in about a second and a half, the shoulder
// buttons jump it to the keypad's previous or next lit key, and it is drawn
// as a white cross with a black edge, open in the middle.  Positions are output pixels (the
// window's or the page's view); the host reads the pads and draws.
#pragma once

#include <array>

#include "frontend/keypad.h"
#include "frontend/layout.h"
#include "platform/host.h"

namespace veldoria {

class GamepadPointer {
  public:
    // The stick's resting wobble, of full deflection, ignored.
    static constexpr double kDeadZone = 8000.0 / 32767.0;
    // Full deflection crosses the output's height in 1 / 0.7 seconds.
    static constexpr double kHeightsPerSecond = 0.7;
    // The longest step taken at once, so a late wake does not jump.
    static constexpr double kLongestStepSeconds = 0.1;

    // What a stick axis (-1 to 1) asks for: 0 within the dead zone, rising
    // from there to 1 at full deflection.
    static double Deflection(double axis);
    // Whether a stick (axes -1 to 1) or d-pad (-1, 0 or 1 each way) moves
    // the pointer: the d-pad wins on its axis when pressed.
    static bool Moves(double stickX, double stickY, int padX, int padY);

    // The pointer shows from now on; where it never showed, at the centre of
    // area (the picture).
    void Show(const Rect& area);
    // Move it for seconds as the stick and d-pad ask, within an output of
    // w x h; true when it moved.  It shows once it moves.
    bool Step(double stickX, double stickY, int padX, int padY, double seconds, int w, int h,
              const Rect& area);
    void MoveTo(double x, double y);
    // Jump to the keypad's next lit key (step 1) or previous one (-1), every
    // key when none is lit, placed at pad with its layout: the key jumped to,
    // -1 when the keypad has no keys.
    int JumpToKey(const KeyWait& wait, int step, const PadLayout& layout, const PadBox& pad);

    bool shown() const { return shown_; }
    double x() const { return x_; }
    double y() const { return y_; }
    // The keypad key the shoulders last jumped to, -1 for none.
    int focus() const { return focus_; }

  private:
    bool shown_ = false;
    double x_ = 0, y_ = 0;
    int focus_ = -1;
};

// The pointer's cross at output pixel (x, y) of an output height pixels
// tall, its arms a sixtieth of it long, open in the middle as wide as a
// city's number on the picture, so the number it rests on stays readable:
// the four black bars of its edge, then the four white arms over them.
std::array<Rect, 8> PointerCross(double x, double y, int height);

}  // namespace veldoria
