#include "frontend/keypad_fit.h"

#include <algorithm>

namespace veldoria {

namespace {

constexpr int kKeys = static_cast<int>(kPadKeys.size());

// One way to arrange the keys: how many columns, and beside the picture (on
// its right) or below it.
struct Arrangement {
    int columns = 0;
    bool beside = false;
    Rect picture;  // the picture it leaves, in the output's top-left corner
    int kw = 0, kh = 0;
};

// The keys' size along a strip for count keys: as large as the strip
// allows, up to half as large again as the least.
int KeySide(int strip, int count, int gap, int minKey) {
    return std::min((strip - (count + 1) * gap) / count, minKey + minKey / 2);
}

// The arrangement, or one of no columns when the keys do not fit.
Arrangement Try(int w, int h, int minKey, int gap, int columns, bool beside) {
    const int rows = (kKeys + columns - 1) / columns;
    const int padW = columns * minKey + (columns + 1) * gap;
    const int padH = rows * minKey + (rows + 1) * gap;
    if (padW > w || padH > h) return {};
    Arrangement a{columns, beside, beside ? Letterbox(w - padW, h) : Letterbox(w, h - padH)};
    if (a.picture.w <= 0 || a.picture.h <= 0) return {};
    // The keys grow into the strip the picture leaves.
    a.kw = KeySide(beside ? w - a.picture.w : w, columns, gap, minKey);
    a.kh = KeySide(beside ? h : h - a.picture.h, rows, gap, minKey);
    return a;
}

long long Area(const Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

// The keys in a grid of columns, each kw x kh, from the top left.
PadLayout Grid(int columns, int kw, int kh, int gap) {
    const int rows = (kKeys + columns - 1) / columns;
    PadLayout layout;
    layout.tall = columns < rows;
    layout.width = columns * kw + (columns + 1) * gap;
    layout.height = rows * kh + (rows + 1) * gap;
    for (int i = 0; i < kKeys; ++i) {
        layout.keys.push_back(
            {gap + i % columns * (kw + gap), gap + i / columns * (kh + gap), kw, kh});
    }
    return layout;
}

}  // namespace

FittedKeypad FitKeypad(int w, int h, int minKey, int gap) {
    if (w <= 0 || h <= 0) return {};
    minKey = std::max(1, minKey);
    gap = std::max(0, gap);
    Arrangement best;
    for (int columns = 1; columns <= kKeys; ++columns) {
        for (const bool beside : {true, false}) {
            const Arrangement a = Try(w, h, minKey, gap, columns, beside);
            if (a.columns == 0) continue;
            const long long more = Area(a.picture) - Area(best.picture);
            if (best.columns == 0 || more > 0 ||
                (more == 0 && std::min(a.kw, a.kh) > std::min(best.kw, best.kh)))
                best = a;
        }
    }
    FittedKeypad f;
    if (best.columns == 0) {
        // Too small for keys of that size: two rows across the whole width,
        // the picture above them.
        const int columns = (kKeys + 1) / 2;
        const int kw = std::max(1, (w - (columns + 1) * gap) / columns);
        f.layout = Grid(columns, kw, std::max(1, std::min(kw, (h / 3 - 3 * gap) / 2)), gap);
        f.area = {0, 0, w, std::max(1, h - f.layout.height)};
        f.pad = {std::max(0, (w - f.layout.width) / 2), f.area.h, f.layout.width, f.layout.height};
        return f;
    }
    f.layout = Grid(best.columns, best.kw, best.kh, gap);
    const Rect& p = best.picture;
    // Picture and keypad side by side (or one above the other), the pair in
    // the middle of the output, the keypad in the middle of its strip.
    if (best.beside) {
        const int strip = w - p.w, x0 = (w - p.w - strip) / 2;
        f.area = {x0, 0, p.w, h};
        f.pad = {x0 + p.w + (strip - f.layout.width) / 2, (h - f.layout.height) / 2, f.layout.width,
                 f.layout.height};
    } else {
        const int y0 = (h - p.h - f.layout.height) / 2;
        f.area = {0, y0, w, p.h};
        f.pad = {(w - f.layout.width) / 2, y0 + p.h, f.layout.width, f.layout.height};
    }
    return f;
}

}  // namespace veldoria
