#include "frontend/pointer.h"

#include "frontend/physical_keys.h"
#include "platform/us_keyboard.h"

#include <algorithm>
#include <string>
#include <utility>

namespace veldoria {

KeyEvent KeyFor(char c) {
    const auto u = static_cast<std::uint8_t>(c);
    if (const std::uint8_t scan = UsScanCodeOf(c); scan != 0) return {u, scan};
    // A control character: the key that types it (Enter, Esc, ...).
    if (u != 0 && u < ' ') {
        for (const PhysicalKey& key : PhysicalKeys()) {
            if (key.character == u) return {u, key.scan};
        }
    }
    return {};
}

namespace {

// How far beyond its glyph a hint still takes a click: a character's width
// to each side (the comma between two digits, the blank before the first)
// and half a line up and down, so a finger a little off still finds it.
constexpr int kHintReachX = 8;

// How far (x, y) lies outside the hint's glyph on each axis; 0 and 0 inside.
std::pair<int, int> Gap(const KeyHint& hint, int x, int y) {
    const int dx = std::max({0, hint.x - x, x - (hint.x + hint.w - 1)});
    const int dy = std::max({0, hint.y - y, y - (hint.y + hint.h - 1)});
    return {dx, dy};
}

// The hint whose glyph is at (x, y): the newest drawn there is the one
// showing.
const KeyHint* HintOn(const std::vector<KeyHint>& hints, int x, int y) {
    for (auto hint = hints.rbegin(); hint != hints.rend(); ++hint) {
        if (Gap(*hint, x, y) == std::pair{0, 0}) return &*hint;
    }
    return nullptr;
}

// The hint nearest (x, y) within its reach; nullptr when none reaches it,
// or when two hints of different keys are equally near, for then no key is
// the one the player meant.
const KeyHint* HintNear(const std::vector<KeyHint>& hints, int x, int y) {
    const KeyHint* nearest = nullptr;
    long long best = 0;
    bool tied = false;
    for (const KeyHint& hint : hints) {
        const auto [dx, dy] = Gap(hint, x, y);
        if (dx > kHintReachX || 2 * dy > hint.h) continue;
        const long long distance = 1LL * dx * dx + 1LL * dy * dy;
        if (nearest == nullptr || distance < best) {
            nearest = &hint;
            best = distance;
            tied = false;
        } else if (distance == best && hint.key != nearest->key) {
            tied = true;
        }
    }
    return tied ? nullptr : nearest;
}

}  // namespace

std::vector<KeyEvent> KeysForClick(const KeyWait& wait, const std::vector<KeyHint>& hints,
                                   const CityMap& map, int x, int y) {
    if (const KeyHint* hint = HintOn(hints, x, y)) {
        if (!wait.Accepts(hint->key)) return {};
        return {KeyFor(hint->key)};
    }
    const int city = wait.kind == KeyWait::Kind::City ? map.CityAt(x, y) : 0;
    // Near a hint the prompt takes (but not on a city it asks for), that
    // hint's key.  While the game waits for any key, every place gives one.
    if (city == 0 && wait.kind != KeyWait::Kind::AnyKey) {
        const KeyHint* hint = HintNear(hints, x, y);
        if (hint != nullptr && wait.Accepts(hint->key)) return {KeyFor(hint->key)};
    }
    // "Press any key": the whole picture is the key.  Enter is the key a
    // player would reach for, and every read that takes any key takes it.
    if (wait.kind == KeyWait::Kind::AnyKey) return {KeyFor(13)};
    if (city == 0) return {};
    std::vector<KeyEvent> keys;
    for (char digit : std::to_string(city)) keys.push_back(KeyFor(digit));
    keys.push_back(KeyFor(13));
    return keys;
}

}  // namespace veldoria
