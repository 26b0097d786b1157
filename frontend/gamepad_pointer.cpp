#include "frontend/gamepad_pointer.h"

#include <algorithm>
#include <cmath>

namespace veldoria {

double GamepadPointer::Deflection(double axis) {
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
    if (w <= 0 || h <= 0 || !Moves(stickX, stickY, padX, padY)) return false;
    Show(area);
    const double dx = padX != 0 ? padX : Deflection(stickX);
    const double dy = padY != 0 ? padY : Deflection(stickY);
    const double step = kHeightsPerSecond * h * std::clamp(seconds, 0.0, kLongestStepSeconds);
    x_ = std::clamp(x_ + dx * step, 0.0, w - 1.0);
    y_ = std::clamp(y_ + dy * step, 0.0, h - 1.0);
    return true;
}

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
        key = ((key < 0 && step < 0 ? 0 : key) + step + count) % count;
        if (!anyLit || PadKeyLit(wait, kPadKeys[static_cast<std::size_t>(key)])) break;
    }
    focus_ = key;
    const PadBox& k = layout.keys[static_cast<std::size_t>(key)];
    MoveTo(pad.x + (k.x + k.w / 2.0) * pad.w / layout.width,
           pad.y + (k.y + k.h / 2.0) * pad.h / layout.height);
    return key;
}

std::array<Rect, 4> PointerCross(double x, double y, int height) {
    const int arm = std::max(4, height / 60), thick = std::max(1, arm / 4);
    const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    return {Rect{px - arm - 1, py - thick - 1, 2 * arm + 3, 2 * thick + 3},
            Rect{px - thick - 1, py - arm - 1, 2 * thick + 3, 2 * arm + 3},
            Rect{px - arm, py - thick, 2 * arm + 1, 2 * thick + 1},
            Rect{px - thick, py - arm, 2 * thick + 1, 2 * arm + 1}};
}

}  // namespace veldoria
