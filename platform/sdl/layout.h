// Where the 640 x 350 picture goes in a window.  The picture was made for
// 4:3 monitors, on which each pixel is 480/350 times as tall as it is wide,
// so it is shown at 4:3 with black bars, never stretched to the window.
#pragma once

#include <optional>
#include <string_view>

namespace veldoria::desktop {

// How the picture is scaled to the window.
//   Sharp:   whole-number nearest-neighbour scaling to an intermediate
//            picture, then smooth scaling to the 4:3 rectangle: pixels stay
//            sharp and the shape is right at any size (the default).
//   Integer: whole-number scales only, every pixel the same size; the
//            largest scales whose shape is within 10% of 4:3 (see IntegerRect).
//   Nearest: one nearest-neighbour step to the 4:3 rectangle.
enum class ScaleMode { Sharp, Integer, Nearest };

// "sharp", "integer" or "nearest"; nothing for any other name.
std::optional<ScaleMode> ScaleModeByName(std::string_view name);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// The largest 4:3 rectangle that fits an output of w x h pixels, centred.
Rect Letterbox(int w, int h);

// The whole-number scales of the intermediate picture for a target
// rectangle: the smallest whole numbers that reach the target on each axis
// (the smooth step then only shrinks slightly, which keeps edges sharpest),
// never below 1 and never wider or taller than maxTexture.
struct Scales {
    int x = 1, y = 1;
    bool operator==(const Scales&) const = default;
};
Scales PrescaleFor(const Rect& target, int maxTexture);

// Integer mode: among whole-number scales (sx, sy) that fit w x h, the
// largest whose shape is within 10% of 4:3; when none is, the one closest
// to 4:3 (the larger on a tie).  Centred.  A window smaller than the picture
// gets the picture at 1 x 1, centred and cut at the edges.
Rect IntegerRect(int w, int h);

}  // namespace veldoria::desktop
