#include "frontend/pointer.h"

#include <string>
#include <string_view>

namespace veldoria {

namespace {

// The PC scan codes of the keys the game takes, by character.
constexpr std::string_view kDigitScans = "\x0b\x02\x03\x04\x05\x06\x07\x08\x09\x0a";  // 0..9
constexpr std::string_view kLetterScans =
    "\x1e\x30\x2e\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32"
    "\x31\x18\x19\x10\x13\x1f\x14\x16\x2f\x11\x2d\x15\x2c";  // A..Z

}  // namespace

KeyEvent KeyFor(char c) {
    const auto u = static_cast<std::uint8_t>(c);
    if (c >= '0' && c <= '9') return {u, static_cast<std::uint8_t>(kDigitScans[c - '0'])};
    if (c >= 'A' && c <= 'Z') return {u, static_cast<std::uint8_t>(kLetterScans[c - 'A'])};
    if (c >= 'a' && c <= 'z') return {u, static_cast<std::uint8_t>(kLetterScans[c - 'a'])};
    switch (c) {
        case '?':
            return {u, 53};
        case '#':
            return {u, 4};
        case 13:
            return {13, 28};
        case 27:
            return {27, 1};
        default:
            return {};
    }
}

std::vector<KeyEvent> KeysForClick(const KeyWait& wait, const std::vector<KeyHint>& hints,
                                   const CityMap& map, int x, int y) {
    // The newest hint drawn there is the one showing.
    for (auto hint = hints.rbegin(); hint != hints.rend(); ++hint) {
        if (x < hint->x || y < hint->y || x >= hint->x + hint->w || y >= hint->y + hint->h)
            continue;
        if (!wait.Accepts(hint->key)) return {};
        return {KeyFor(hint->key)};
    }
    // "Press any key": the whole picture is the key.  Enter is the key a
    // player would reach for, and every read that takes any key takes it.
    if (wait.kind == KeyWait::Kind::AnyKey) return {KeyFor(13)};
    if (wait.kind != KeyWait::Kind::City) return {};
    const int city = map.CityAt(x, y);
    if (city == 0) return {};
    std::vector<KeyEvent> keys;
    for (char digit : std::to_string(city)) keys.push_back(KeyFor(digit));
    keys.push_back(KeyFor(13));
    return keys;
}

}  // namespace veldoria
