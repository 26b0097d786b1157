/*
 * Lays out the on-screen keypad, places it beside or below the game's picture, finds the key under
 * a point and paints the keys. LayoutKeypad works in the keypad's own pixels, while PlaceKeypad
 * returns boxes in output pixels; PadKeyAtOutput converts from the second to the first before it
 * asks PadKeyAt. Key numbers are indexes into kPadKeys throughout, so a layout must list its boxes
 * in that order.
 */
#include "frontend/keypad.h"

#include <algorithm>

#include "platform/font.h"

namespace veldoria {

namespace {

constexpr int kKeyW = 44, kKeyH = 26, kGap = 2;
constexpr int kWideColumns = 14, kTallColumns = 4;
constexpr std::uint8_t kBackground = 0, kDimFace = 8, kDimCap = 15, kLitFace = 15, kLitCap = 0,
                       kFocus = 14;

// Does no clipping: the box must lie wholly inside the picture.
void Fill(std::vector<std::uint8_t>& px, int width, const PadBox& b, std::uint8_t c) {
    for (int y = b.y; y < b.y + b.h; ++y) {
        std::fill_n(px.begin() + static_cast<std::ptrdiff_t>(y) * width + b.x, b.w, c);
    }
}

void Cap(std::vector<std::uint8_t>& px, int width, const PadBox& b, std::string_view text,
         std::uint8_t c) {
    const Font& font = Font8();
    // Centres the text at 8 pixels a character: "Enter" takes 40 of the key's 44 pixels and starts
    // 2 in. Columns outside the key are dropped below, but rows are not, so the font must fit the
    // key's height.
    const int x0 = b.x + (b.w - 8 * static_cast<int>(text.size())) / 2;
    const int y0 = b.y + (b.h - font.height) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto glyph = font.Glyph(static_cast<std::uint8_t>(text[i]));
        for (int r = 0; r < font.height; ++r) {
            for (int bit = 0; bit < 8; ++bit) {
                if ((glyph[static_cast<std::size_t>(r)] & (0x80 >> bit)) == 0) continue;
                const int x = x0 + static_cast<int>(i) * 8 + bit;
                if (x >= b.x && x < b.x + b.w) {
                    px[static_cast<std::size_t>(y0 + r) * width + static_cast<std::size_t>(x)] = c;
                }
            }
        }
    }
}

}  // namespace

PadLayout LayoutKeypad(bool tall) {
    PadLayout layout;
    layout.tall = tall;
    const int columns = tall ? kTallColumns : kWideColumns;
    // Rounds up so that a part-filled last row counts. The 28 keys make 2 rows of 14, a picture of
    // 646 x 58, or 7 rows of 4, one of 186 x 198.
    const int rows = (static_cast<int>(kPadKeys.size()) + columns - 1) / columns;
    layout.width = columns * (kKeyW + kGap) + kGap;
    layout.height = rows * (kKeyH + kGap) + kGap;
    for (std::size_t i = 0; i < kPadKeys.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        layout.keys.push_back(
            {kGap + col * (kKeyW + kGap), kGap + row * (kKeyH + kGap), kKeyW, kKeyH});
    }
    return layout;
}

PadPlacement PlaceKeypad(int w, int h) {
    PadPlacement p;
    if (w <= 0 || h <= 0) return p;
    const PadLayout tall = LayoutKeypad(true), wide = LayoutKeypad(false);
    // Beside: the picture keeps its 4:3 size when the space to its right
    // holds the tall keypad at a third of the height or more.
    const int pictureW = std::min(w, h * 4 / 3);
    // At 1280 x 720 the picture takes 960, leaving 320. The tall keypad would be 340 high there,
    // above the 240 needed, so it goes beside the picture, at (960, 190).
    const int side = w - pictureW;
    const int sideH = side * tall.height / tall.width;
    if (side > 0 && std::min(sideH, h) >= h / 3) {
        p.tall = true;
        p.picture = {0, 0, pictureW, h};
        const int padW = std::min(side, h * tall.width / tall.height);
        const int padH = padW * tall.height / tall.width;
        p.pad = {pictureW + (side - padW) / 2, (h - padH) / 2, padW, padH};
        return p;
    }
    // Below: picture and keypad share the width W; the picture 3/4 of W
    // high, the keypad at its own shape.
    const double padShare = static_cast<double>(wide.height) / wide.width;
    // Solves 0.75 * W + padShare * W = h for the shared width, capped at w. For 640 x 480 that
    // gives 571, with a keypad 51 high.
    const int width = std::min(w, static_cast<int>(h / (0.75 + padShare)));
    const int padH = std::max(1, static_cast<int>(width * padShare));
    // In a tall window (a phone held upright) the picture takes the whole
    // width and the tall keypad the height left below it, when its keys come
    // out clearly larger that way.
    const int fullH = std::min(h, w * 3 / 4);
    const int tallW = std::min(w, (h - fullH) * tall.width / tall.height);
    // Compares the scale of the tall keys, tallW / tall.width, with 5/4 of the wide keys' scale,
    // multiplied out to avoid fractions. At 400 x 800 it is 258400 against 93000, so the tall
    // keypad is chosen.
    if (tallW * wide.width > 5 * width * tall.width / 4) {
        const int tallH = tallW * tall.height / tall.width;
        const int top = (h - fullH - tallH) / 2;
        p.tall = true;
        p.picture = {0, top, w, fullH};
        p.pad = {(w - tallW) / 2, top + fullH, tallW, tallH};
        return p;
    }
    const int pictureH = std::max(1, std::min(h - padH, width * 3 / 4));
    const int top = (h - pictureH - padH) / 2;
    // The picture's area spans the whole output width, while the keypad below is only as wide as
    // the shared width and is centred.
    p.picture = {0, top, w, pictureH};
    p.pad = {(w - width) / 2, top + pictureH, width, padH};
    return p;
}

int PadKeyAt(const PadLayout& layout, int x, int y) {
    for (std::size_t i = 0; i < layout.keys.size(); ++i) {
        if (layout.keys[i].Contains(x, y)) return static_cast<int>(i);
    }
    return -1;
}

std::optional<int> PadKeyAtOutput(const PadLayout& layout, const PadBox& pad, double x, double y) {
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    // The sign is tested on the doubles because the casts round toward zero: -0.5 would otherwise
    // count as pixel 0. The size tests also keep the divisions below from dividing by zero.
    if (pad.w <= 0 || pad.h <= 0 || x < 0 || y < 0 || !pad.Contains(px, py)) return std::nullopt;
    // With the wide keypad drawn at twice its size, an offset of 92 pixels becomes column 46, in
    // the gap between the first two keys, so the answer is -1 rather than nothing.
    return PadKeyAt(layout, (px - pad.x) * layout.width / pad.w,
                    (py - pad.y) * layout.height / pad.h);
}

bool PadKeyLit(const KeyWait& wait, const PadKey& key) {
    return wait.Accepts(key.key);
}

std::vector<std::uint8_t> DrawKeypad(const PadLayout& layout, const KeyWait& wait, int focus) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(layout.width) * layout.height,
                                 kBackground);
    for (std::size_t i = 0; i < layout.keys.size() && i < kPadKeys.size(); ++i) {
        const PadBox& b = layout.keys[i];
        const bool lit = PadKeyLit(wait, kPadKeys[i]);
        // The frame is filled first and the key's face then covers its middle, leaving a border
        // kGap wide. It just fills the gap round the key, so it stays within the picture and
        // touches no neighbour's face.
        if (static_cast<int>(i) == focus) {
            Fill(px, layout.width, {b.x - kGap, b.y - kGap, b.w + 2 * kGap, b.h + 2 * kGap},
                 kFocus);
        }
        Fill(px, layout.width, b, lit ? kLitFace : kDimFace);
        Cap(px, layout.width, b, kPadKeys[i].cap, lit ? kLitCap : kDimCap);
    }
    return px;
}

}  // namespace veldoria
