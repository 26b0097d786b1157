/*
 * Turns stick, d-pad and shoulder-button input into one pointer position in output pixels, and
 * computes the bars that draw it. Step handles steady motion and JumpToKey handles jumps between
 * keypad keys; both end with the pointer shown. The two share the position but not the focus:
 * moving by stick leaves the last key jumped to in place, so the next jump carries on from there.
 */
#include "frontend/gamepad_pointer.h"

#include <algorithm>
#include <cmath>

namespace veldoria {

double GamepadPointer::Deflection(double axis) {
    // The negated comparison also sends a NaN axis to 0. Past the dead zone the rest is stretched
    // to start from 0, so there is no sudden jump in speed: an axis of about 0.622 gives 0.5.
    if (!(std::abs(axis) >= kDeadZone)) return 0;
    const double sign = axis < 0 ? -1 : 1;
    return sign * (std::min(std::abs(axis), 1.0) - kDeadZone) / (1 - kDeadZone);
}

bool GamepadPointer::Moves(double stickX, double stickY, int padX, int padY) {
    return padX != 0 || padY != 0 || Deflection(stickX) != 0 || Deflection(stickY) != 0;
}

void GamepadPointer::Show(const Rect& area) {
    if (shown_) return;
    shown_ = true;
    x_ = area.x + area.w / 2.0;
    y_ = area.y + area.h / 2.0;
}

bool GamepadPointer::Step(double stickX, double stickY, int padX, int padY, double seconds, int w,
                          int h, const Rect& area) {
    // Besides ignoring an idle pad, this keeps w and h at 1 or more, which the clamps below need
    // for a valid range.
    if (w <= 0 || h <= 0 || !Moves(stickX, stickY, padX, padY)) return false;
    Show(area);
    const double dx = padX != 0 ? padX : Deflection(stickX);
    const double dy = padY != 0 ? padY : Deflection(stickY);
    // Both axes use the height, so the speed is equal across and down. At h = 1000 a late step of
    // 0.5 seconds counts as 0.1 and moves 70 pixels.
    const double step = kHeightsPerSecond * h * std::clamp(seconds, 0.0, kLongestStepSeconds);
    x_ = std::clamp(x_ + dx * step, 0.0, w - 1.0);
    y_ = std::clamp(y_ + dy * step, 0.0, h - 1.0);
    return true;
}

// Takes the position as given, without clamping; the next Step that moves brings it back inside
// the output.
void GamepadPointer::MoveTo(double x, double y) {
    x_ = x;
    y_ = y;
    shown_ = true;
}

int GamepadPointer::JumpToKey(const KeyWait& wait, int step, const PadLayout& layout,
                              const PadBox& pad) {
    const int count = static_cast<int>(layout.keys.size());
    if (count == 0 || layout.width <= 0 || layout.height <= 0) return -1;
    bool anyLit = false;
    for (const PadKey& k : kPadKeys) anyLit = anyLit || PadKeyLit(wait, k);
    int key = focus_;
    for (int tries = 0; tries < count; ++tries) {
        // With no focus yet, step 1 goes from -1 to key 0, and step -1 starts from 0 and wraps to
        // the last key. Adding count keeps the remainder from going negative.
        key = ((key < 0 && step < 0 ? 0 : key) + step + count) % count;
        if (!anyLit || PadKeyLit(wait, kPadKeys[static_cast<std::size_t>(key)])) break;
    }
    focus_ = key;
    const PadBox& k = layout.keys[static_cast<std::size_t>(key)];
    // The key's centre is scaled from the layout's own pixels to the size the keypad is drawn at.
    MoveTo(pad.x + (k.x + k.w / 2.0) * pad.w / layout.width,
           pad.y + (k.y + k.h / 2.0) * pad.h / layout.height);
    return key;
}

std::array<Rect, 8> PointerCross(double x, double y, int height) {
    const int arm = std::max(4, height / 60), thick = std::max(1, arm / 4);
    // Half a city's number (two digits, 16 x 8 of the game's pixels) and a
    // pixel to spare, on a 4:3 picture of that height.
    const int gapX = (9 * 4 * height + 1919) / 1920, gapY = (5 * height + 349) / 350;
    const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    const int across = 2 * thick + 1;
    // Each arm starts one pixel beyond the gap, so the opening is 2 * gap + 1 pixels and centred
    // on (px, py).
    const std::array<Rect, 4> white = {Rect{px - gapX - arm, py - thick, arm, across},
                                       Rect{px + gapX + 1, py - thick, arm, across},
                                       Rect{px - thick, py - gapY - arm, across, arm},
                                       Rect{px - thick, py + gapY + 1, across, arm}};
    std::array<Rect, 8> bars;
    for (std::size_t i = 0; i < white.size(); ++i) {
        const Rect& r = white[i];
        bars[i] = {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
        bars[i + white.size()] = r;
    }
    return bars;
}

}  // namespace veldoria
