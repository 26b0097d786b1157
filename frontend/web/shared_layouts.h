// The arrays of numbers the game hands the page, each laid out here and
// nowhere else: the page reads these offsets at start (veldoria_web_layouts,
// as JSON) and indexes the arrays with them, so the two sides cannot drift
// apart.
#pragma once

#include <cstddef>
#include <string>

#include "frontend/keypad.h"

namespace veldoria::web::shared {

// Where the picture and the keypad go in the page's view (ints, view
// pixels), sent with veldoria_web_layout whenever it changes: the picture's
// box and scale mode (0 sharp, 1 integer, 2 nearest), the keypad's box (all
// 0 while it is hidden) and 1 when its keys stand in more rows than columns,
// then each key's box within the keypad, in the keypad table's order.
struct View {
    static constexpr int kPictureX = 0, kPictureY = 1, kPictureW = 2, kPictureH = 3;
    static constexpr int kMode = 4;
    static constexpr int kPadX = 5, kPadY = 6, kPadW = 7, kPadH = 8, kPadTall = 9;
    static constexpr int kKeys = 10, kKeyStride = 4;  // x, y, w, h
    static constexpr int kKeyCount = static_cast<int>(kPadKeys.size());
    static constexpr std::size_t kSize = kKeys + kKeyStride * kKeyCount;
};

// The gamepad's pointer (doubles, view pixels), sent with
// veldoria_web_pointer whenever it changes: 1 once it showed, its point,
// its cross as eight bars (x, y, w, h; the four black ones of its edge
// first), the keypad key it is on (-1 for none).
struct Pointer {
    static constexpr int kShown = 0, kX = 1, kY = 2;
    static constexpr int kBars = 3, kBarStride = 4, kBarCount = 8;
    static constexpr int kKey = kBars + kBarStride * kBarCount;
    static constexpr std::size_t kSize = kKey + 1;
};

// The keypad's keys (ints), for the page to build once
// (veldoria_web_keypad): their count, then for each its character, scan code
// and cap (address and length of its UTF-8).
struct Keypad {
    static constexpr int kCount = 0, kKeys = 1, kKeyStride = 4;
    static constexpr int kCharacter = 0, kScan = 1, kCap = 2, kCapLength = 3;
};

// Every offset above, as a JSON object of objects ({"view": {"pictureX": 0,
// ...}, ...}); pointer_play.cpp hands it to the page.
std::string LayoutsJson();

}  // namespace veldoria::web::shared
