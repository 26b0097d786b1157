/*
 * Holds the fixed table of keys and finds an entry by usage number or by browser name. Both
 * lookups walk the table from the top and return the first match, so each usage and each non-empty
 * name must stay unique. The entries are constants that live as long as the program, so callers
 * may keep the pointers and the span, and nothing needs setting up first.
 */
#include "frontend/physical_keys.h"

#include <array>

namespace veldoria {

namespace {

// Tells a grey key from the keypad key that shares its scan code: ArrowUp and Numpad8 both give
// 72, but ArrowUp comes with 224 and Numpad8 with 0.
constexpr std::uint8_t kGrey = 224;

// The fields are usage, code, scan, character and browserKeeps; those left out are 0 and false, so
// the function keys spell out a 0 character to reach the last one. The array's length is deduced,
// so a new key needs only its own entry. Scan codes repeat (28 is both Enter and NumpadEnter) and
// cannot identify a key by themselves.
constexpr std::array kKeys = {
    PhysicalKey{41, "Escape", 1, 27},
    PhysicalKey{30, "Digit1", 2},
    PhysicalKey{31, "Digit2", 3},
    PhysicalKey{32, "Digit3", 4},
    PhysicalKey{33, "Digit4", 5},
    PhysicalKey{34, "Digit5", 6},
    PhysicalKey{35, "Digit6", 7},
    PhysicalKey{36, "Digit7", 8},
    PhysicalKey{37, "Digit8", 9},
    PhysicalKey{38, "Digit9", 10},
    PhysicalKey{39, "Digit0", 11},
    PhysicalKey{45, "Minus", 12},
    PhysicalKey{46, "Equal", 13},
    PhysicalKey{42, "Backspace", 14, 8},
    PhysicalKey{43, "Tab", 15, 9, true},
    PhysicalKey{20, "KeyQ", 16},
    PhysicalKey{26, "KeyW", 17},
    PhysicalKey{8, "KeyE", 18},
    PhysicalKey{21, "KeyR", 19},
    PhysicalKey{23, "KeyT", 20},
    PhysicalKey{28, "KeyY", 21},
    PhysicalKey{24, "KeyU", 22},
    PhysicalKey{12, "KeyI", 23},
    PhysicalKey{18, "KeyO", 24},
    PhysicalKey{19, "KeyP", 25},
    PhysicalKey{47, "BracketLeft", 26},
    PhysicalKey{48, "BracketRight", 27},
    PhysicalKey{40, "Enter", 28, 13},
    PhysicalKey{4, "KeyA", 30},
    PhysicalKey{22, "KeyS", 31},
    PhysicalKey{7, "KeyD", 32},
    PhysicalKey{9, "KeyF", 33},
    PhysicalKey{10, "KeyG", 34},
    PhysicalKey{11, "KeyH", 35},
    PhysicalKey{13, "KeyJ", 36},
    PhysicalKey{14, "KeyK", 37},
    PhysicalKey{15, "KeyL", 38},
    PhysicalKey{51, "Semicolon", 39},
    PhysicalKey{52, "Quote", 40},
    PhysicalKey{53, "Backquote", 41},
    PhysicalKey{49, "Backslash", 43},
    PhysicalKey{50, "", 43},
    PhysicalKey{29, "KeyZ", 44},
    PhysicalKey{27, "KeyX", 45},
    PhysicalKey{6, "KeyC", 46},
    PhysicalKey{25, "KeyV", 47},
    PhysicalKey{5, "KeyB", 48},
    PhysicalKey{17, "KeyN", 49},
    PhysicalKey{16, "KeyM", 50},
    PhysicalKey{54, "Comma", 51},
    PhysicalKey{55, "Period", 52},
    PhysicalKey{56, "Slash", 53},
    PhysicalKey{85, "NumpadMultiply", 55},
    PhysicalKey{44, "Space", 57},
    PhysicalKey{58, "F1", 59, 0, true},
    PhysicalKey{59, "F2", 60, 0, true},
    PhysicalKey{60, "F3", 61, 0, true},
    PhysicalKey{61, "F4", 62, 0, true},
    PhysicalKey{62, "F5", 63, 0, true},
    PhysicalKey{63, "F6", 64, 0, true},
    PhysicalKey{64, "F7", 65, 0, true},
    PhysicalKey{65, "F8", 66, 0, true},
    PhysicalKey{66, "F9", 67, 0, true},
    PhysicalKey{67, "F10", 68, 0, true},
    PhysicalKey{95, "Numpad7", 71},
    PhysicalKey{74, "Home", 71, kGrey},
    PhysicalKey{96, "Numpad8", 72},
    PhysicalKey{82, "ArrowUp", 72, kGrey},
    PhysicalKey{97, "Numpad9", 73},
    PhysicalKey{75, "PageUp", 73, kGrey},
    PhysicalKey{86, "NumpadSubtract", 74},
    PhysicalKey{92, "Numpad4", 75},
    PhysicalKey{80, "ArrowLeft", 75, kGrey},
    PhysicalKey{93, "Numpad5", 76},
    PhysicalKey{94, "Numpad6", 77},
    PhysicalKey{79, "ArrowRight", 77, kGrey},
    PhysicalKey{87, "NumpadAdd", 78},
    PhysicalKey{89, "Numpad1", 79},
    PhysicalKey{77, "End", 79, kGrey},
    PhysicalKey{90, "Numpad2", 80},
    PhysicalKey{81, "ArrowDown", 80, kGrey},
    PhysicalKey{91, "Numpad3", 81},
    PhysicalKey{78, "PageDown", 81, kGrey},
    PhysicalKey{98, "Numpad0", 82},
    PhysicalKey{73, "Insert", 82, kGrey},
    PhysicalKey{99, "NumpadDecimal", 83},
    PhysicalKey{76, "Delete", 83, kGrey},
    PhysicalKey{100, "IntlBackslash", 86},
    PhysicalKey{88, "NumpadEnter", 28, 13},
    PhysicalKey{84, "NumpadDivide", 53},
    PhysicalKey{68, "F11", 133, 0, true},
    PhysicalKey{69, "F12", 134, 0, true},
};

}  // namespace

std::span<const PhysicalKey> PhysicalKeys() {
    return kKeys;
}

// The int is compared without narrowing, so a negative or oversized number matches no entry and
// gives nullptr.
const PhysicalKey* PhysicalKeyOfUsage(int usage) {
    for (const PhysicalKey& key : kKeys) {
        if (key.usage == usage) return &key;
    }
    return nullptr;
}

const PhysicalKey* PhysicalKeyOfCode(std::string_view code) {
    // The key of usage 50 has an empty name, so without this test an empty code would find that
    // key instead of none.
    if (code.empty()) return nullptr;
    // Names must match exactly, including case: "KeyA" finds usage 4, while "keya" finds nothing.
    for (const PhysicalKey& key : kKeys) {
        if (key.code == code) return &key;
    }
    return nullptr;
}

}  // namespace veldoria
