// What a click or tap on the picture gives the game: the keys a player
// would type for it.  On a key hint the prompt accepts, that key, and near
// one too (a character's width beside its glyph or half a line above or
// below it, the nearest hint; none where two are equally near), unless on a
// city the game asks for; on a city while the game asks for a city, the
// city's number and Enter; anywhere while the game waits for any key,
// Enter; anywhere else nothing at all.  The keys go into the keyboard
// buffer like typed ones, so a game played this way is a plain key script.
#pragma once

#include <vector>

#include "frontend/city_map.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace veldoria {

// The key a US keyboard gives for a character: a printable one, or a control
// character a key types (Enter 13, Esc 27, Backspace 8, Tab 9); character 0
// for any other.
KeyEvent KeyFor(char character);

// The keys for a click at picture point (x, y).
std::vector<KeyEvent> KeysForClick(const KeyWait& wait, const std::vector<KeyHint>& hints,
                                   const CityMap& map, int x, int y);

}  // namespace veldoria
