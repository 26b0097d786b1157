#include "frontend/pointer.h"

#include "frontend/physical_keys.h"
#include "platform/us_keyboard.h"

#include <string>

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
