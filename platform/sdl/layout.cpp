/*
 * Works out where and how large the 640 x 350 picture goes in a window, where it has to be
 * stretched in height to look 4:3. Letterbox gives the largest centred 4:3 rectangle, PrescaleFor
 * the whole-number enlargement that covers a target within the texture limit, and IntegerRect a
 * centred rectangle of whole multiples.
 */
#include "platform/sdl/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace veldoria::desktop {

std::optional<ScaleMode> ScaleModeByName(std::string_view name) {
    if (name == "sharp") return ScaleMode::Sharp;
    if (name == "integer") return ScaleMode::Integer;
    if (name == "nearest") return ScaleMode::Nearest;
    return std::nullopt;
}

Rect Letterbox(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    Rect r;
    if (static_cast<long long>(w) * 3 > static_cast<long long>(h) * 4) {
        r.h = h;
        // Rounded to the nearest pixel: a height of 350 gives 1401 / 3 = 467.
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
    // Rounds up, and gives at least 1: 1024 over 640 becomes 2.
    const auto up = [](int to, int from) { return std::max(1, (to + from - 1) / from); };
    Scales s{up(target.w, kScreenWidth), up(target.h, kScreenHeight)};
    if (maxTexture > 0) {
        s.x = std::max(1, std::min(s.x, maxTexture / kScreenWidth));
        s.y = std::max(1, std::min(s.y, maxTexture / kScreenHeight));
    }
    return s;
}

Rect IntegerRect(int w, int h) {
    constexpr double kWanted = 480.0 / 350.0;  // sy / sx of a 4:3 picture
    const int maxX = std::max(1, w / kScreenWidth);
    const int maxY = std::max(1, h / kScreenHeight);
    int bestX = 1, bestY = 1;
    double bestError = 1e9;
    long long bestArea = 0;
    bool bestWithin = false;
    for (int sx = 1; sx <= maxX; ++sx) {
        for (int sy = 1; sy <= maxY; ++sy) {
            // The logarithm weighs too tall and too flat by the same factor alike.
            const double error = std::fabs(std::log(static_cast<double>(sy) / sx / kWanted));
            const bool within = error <= std::log(1.1);
            const long long area = static_cast<long long>(sx) * sy;
            bool better;
            // A pair within 10% of the shape beats one outside it; among those within, size comes
            // first. A 1920 x 1080 window picks 2 x 3, giving 1280 x 1050 at (320, 15).
            if (within != bestWithin) {
                better = within;
            } else if (within) {
                better = area > bestArea || (area == bestArea && error < bestError);
            } else {
                better = error < bestError - 1e-12 ||
                         (std::fabs(error - bestError) <= 1e-12 && area > bestArea);
            }
            if (better) {
                bestX = sx, bestY = sy, bestError = error, bestArea = area, bestWithin = within;
            }
        }
    }
    Rect r{0, 0, kScreenWidth * bestX, kScreenHeight * bestY};
    // Negative when the window is smaller than the picture, so the overhang is shared between both
    // sides.
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

}  // namespace veldoria::desktop
