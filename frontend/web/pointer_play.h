// The page's side of the pointer (frontend/pointer_model.h, shared with the
// window): the page's pointer, touch and gamepad events come in through the
// functions exported in pointer_play.cpp, which return at once, and what the
// model says changed goes out to the page when it changes (the city line and
// its outline, where the picture and the keypad go, the gamepad's pointer),
// so the page draws once per change and never asks for the layout.  The
// keys a click gives go into the keyboard buffer here, as typed ones; the
// game's screen is never touched.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "frontend/city_guide.h"
#include "frontend/pointer_model.h"
#include "frontend/web/page_settings.h"
#include "frontend/web/shared_layouts.h"
#include "platform/host.h"

namespace veldoria::web {

class PointerPlay {
  public:
    // makeGuide: the cities as the pointer needs them, called at the first
    // click or pointing (working out the cities' areas would delay the first
    // picture); settings: this run's, which say how the picture is scaled
    // and when the keypad shows.
    PointerPlay(std::function<CityGuide()> makeGuide, PageSettings& settings);
    ~PointerPlay();
    PointerPlay(const PointerPlay&) = delete;
    PointerPlay& operator=(const PointerPlay&) = delete;

    // Called with each key a click, tap or gamepad button gives, in order.
    std::function<void(KeyEvent key)> press;

    // From the host, at the game's waits and frames.
    void Waiting(const KeyWait& wait);
    void Hints(const std::vector<KeyHint>& hints);
    // A new frame reached the canvas: the city line follows the game.
    void Shown();
    PageSettings& settings() { return settings_; }

    // From the page, in its view's pixels.
    // Lay out a view of w x h pixels, the keypad's keys at least minKey
    // pixels each way, gap pixels apart.
    void Place(int w, int h, int minKey, int gap);
    // The keys for a click or tap at (x, y) given to the game: how many.
    int Click(double x, double y);
    // The pointer is over (x, y).
    void Point(double x, double y);
    // The pointer left the view (touch: a finger was lifted).
    void Leave(bool touch);
    void UsedWithoutKeyboard();
    void ToggleKeypad();
    // A gamepad's button (numbered as the standard layout numbers them):
    // how many keys it gave the game.
    int Button(int button);
    void MoveGamepad(double stickX, double stickY, int padX, int padY, double seconds);

    bool keypadShown() const { return model_.keypadShown(); }

  private:
    // Tell the page what changed since it was last told.
    void Tell();
    int Give(const std::vector<KeyEvent>& keys);

    PageSettings& settings_;
    PointerModel model_;
    bool placed_ = false;
    int w_ = 0, h_ = 0, minKey_ = 0, gap_ = 0;
    std::array<int, shared::View::kSize> view_{};
    bool viewSent_ = false;
    std::array<double, shared::Pointer::kSize> pointer_{};
};

}  // namespace veldoria::web
