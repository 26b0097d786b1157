// Where the 640 x 350 picture goes in a window.  The picture was made for
// 4:3 monitors, on which each pixel is 480/350 times as tall as it is wide,
// so it is shown at 4:3 with black bars, never stretched to the window.
#pragma once

#include <optional>
#include <string_view>

namespace veldoria {

// How the picture is scaled to the window.
//   Sharp:   whole-number nearest-neighbour scaling to an intermediate
//            picture, then smooth scaling to the 4:3 rectangle: pixels stay
//            sharp and the shape is right at any size (the default).
//   Integer: whole-number scales only, every pixel the same size; the
//            largest scales whose shape is within 10% of 4:3 (see
//            IntegerRect), or the sharp mode where none fit.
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

// A point of the game's 640 x 350 picture.
struct PicturePoint {
    int x = 0, y = 0;
    bool operator==(const PicturePoint&) const = default;
};
// The picture point shown at output pixel (x, y) when the picture is drawn
// in picture; nothing off it.
std::optional<PicturePoint> PictureAt(const Rect& picture, double x, double y);

// The whole-number scales of the intermediate picture for a target
// rectangle: the smallest whole numbers that reach the target on each axis
// (the smooth step then only shrinks slightly, which keeps edges sharpest),
// never below 1 and never wider or taller than maxTexture.
struct Scales {
    int x = 1, y = 1;
    bool operator==(const Scales&) const = default;
};
Scales PrescaleFor(const Rect& target, int maxTexture);

// Integer mode: among whole-number scales (sx, sy) that fit w x h and whose
// shape is within 10% of 4:3, the largest (the closer to 4:3 on a tie),
// centred.  Nothing when no such pair fits: the smallest, 2 x 3, needs
// 1280 x 1050.
std::optional<Rect> IntegerRect(int w, int h);

// Where the picture goes in a window of w x h pixels and the mode that
// draws it there: the mode asked for, except that integer mode falls back to
// the sharp mode in a window too small for its scales.
struct Placement {
    Rect rect;
    ScaleMode mode = ScaleMode::Sharp;
    bool operator==(const Placement&) const = default;
};
Placement PlacePicture(ScaleMode wanted, int w, int h);

// The window's first size for a desktop whose usable area is w x h: the
// largest 4:3 size in steps of 160 x 120 (a quarter of 640 x 480) that fits
// in 85% of it each way, never below 640 x 480.
struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};
Size StartingWindowSize(int usableW, int usableH);

}  // namespace veldoria
