/*
 * Does the arithmetic that fits the game's picture into a window and maps window points back to
 * picture points. PlacePicture is the choice between the two fits: IntegerRect for whole-number
 * scales, or Letterbox for the 4:3 rectangle. PrescaleFor then sizes the intermediate picture for
 * a target rectangle. Nothing here keeps state, so results depend only on the arguments.
 */
#include "frontend/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace veldoria {

std::optional<ScaleMode> ScaleModeByName(std::string_view name) {
    if (name == "sharp") return ScaleMode::Sharp;
    if (name == "integer") return ScaleMode::Integer;
    if (name == "nearest") return ScaleMode::Nearest;
    return std::nullopt;
}

std::optional<PicturePoint> PictureAt(const Rect& r, double x, double y) {
    // The right and bottom edges are exclusive, so a point at r.x + r.w is already off the
    // picture. An empty rectangle is turned away before the divisions.
    if (r.w <= 0 || r.h <= 0 || x < r.x || y < r.y || x >= r.x + r.w || y >= r.y + r.h) {
        return std::nullopt;
    }
    return PicturePoint{
        std::clamp(static_cast<int>((x - r.x) * kScreenWidth / r.w), 0, kScreenWidth - 1),
        std::clamp(static_cast<int>((y - r.y) * kScreenHeight / r.h), 0, kScreenHeight - 1)};
}

Rect Letterbox(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    Rect r;
    // Compares w / h with 4 / 3 by cross-multiplying, in 64 bits so that large sizes do not
    // overflow. The longer side is cut and rounded to nearest: a height of 350 gives a width of
    // 467.
    if (static_cast<long long>(w) * 3 > static_cast<long long>(h) * 4) {
        r.h = h;
        r.w = static_cast<int>((static_cast<long long>(h) * 4 + 1) / 3);
    } else {
        r.w = w;
        r.h = static_cast<int>((static_cast<long long>(w) * 3 + 2) / 4);
    }
    r.w = std::min(r.w, w);
    r.h = std::min(r.h, h);
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

Scales PrescaleFor(const Rect& target, int maxTexture) {
    // Division rounded up: a 960 x 720 target gives scales of 2 and 3.
    const auto up = [](int to, int from) { return std::max(1, (to + from - 1) / from); };
    Scales s{up(target.w, kScreenWidth), up(target.h, kScreenHeight)};
    // A maxTexture of 0 or less means no limit.
    if (maxTexture > 0) {
        s.x = std::max(1, std::min(s.x, maxTexture / kScreenWidth));
        s.y = std::max(1, std::min(s.y, maxTexture / kScreenHeight));
    }
    return s;
}

std::optional<Rect> IntegerRect(int w, int h) {
    constexpr double kWanted = 480.0 / 350.0;  // sy / sx of a 4:3 picture
    const double limit = std::log(1.1);
    std::optional<Rect> best;
    double bestError = 0.0;
    for (int sx = 1; sx <= w / kScreenWidth; ++sx) {
        for (int sy = 1; sy <= h / kScreenHeight; ++sy) {
            // The logarithm makes too tall and too wide count alike. Scales 2 and 3 give 1.5 /
            // 1.371, about 1.094, which is inside the 1.1 limit; 1 and 1 are far outside it.
            const double error = std::fabs(std::log(static_cast<double>(sy) / sx / kWanted));
            if (error > limit) continue;
            const Rect r{(w - kScreenWidth * sx) / 2, (h - kScreenHeight * sy) / 2,
                         kScreenWidth * sx, kScreenHeight * sy};
            const long long area = static_cast<long long>(r.w) * r.h;
            const long long bestArea = best ? static_cast<long long>(best->w) * best->h : 0;
            if (!best || area > bestArea || (area == bestArea && error < bestError)) {
                best = r;
                bestError = error;
            }
        }
    }
    return best;
}

Placement PlacePicture(ScaleMode wanted, int w, int h) {
    if (wanted == ScaleMode::Integer) {
        if (const auto r = IntegerRect(w, h)) return {*r, ScaleMode::Integer};
        return {Letterbox(w, h), ScaleMode::Sharp};
    }
    return {Letterbox(w, h), wanted};
}

Size StartingWindowSize(int usableW, int usableH) {
    constexpr int kStepW = 160, kStepH = 120;
    // A usable area of 1920 x 1080 leaves 1632 x 918, which holds 10 steps across but 7 down, so
    // the window is 1120 x 840.
    const int steps = std::min(usableW * 85 / 100 / kStepW, usableH * 85 / 100 / kStepH);
    const int k = std::max(4, steps);
    return {kStepW * k, kStepH * k};
}

}  // namespace veldoria
