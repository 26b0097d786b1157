#include "frontend/sdl/keys.h"

#include "frontend/game_clock.h"

#include <array>
#include <utility>

namespace veldoria::desktop {

namespace {

// Character the enhanced keyboard gives its grey cursor keys; the game's
// READKEY reports it as 0.
constexpr std::uint8_t kExtended = 224;

struct ScanEntry {
    SDL_Scancode scancode;
    std::uint8_t pc;
};

// Physical keys and their PC scan codes (the codes the BIOS hands a program
// with each keystroke).  The grey cursor keys share the keypad's codes.
constexpr std::array kScanTable = {
    ScanEntry{SDL_SCANCODE_ESCAPE, 1},
    ScanEntry{SDL_SCANCODE_1, 2},
    ScanEntry{SDL_SCANCODE_2, 3},
    ScanEntry{SDL_SCANCODE_3, 4},
    ScanEntry{SDL_SCANCODE_4, 5},
    ScanEntry{SDL_SCANCODE_5, 6},
    ScanEntry{SDL_SCANCODE_6, 7},
    ScanEntry{SDL_SCANCODE_7, 8},
    ScanEntry{SDL_SCANCODE_8, 9},
    ScanEntry{SDL_SCANCODE_9, 10},
    ScanEntry{SDL_SCANCODE_0, 11},
    ScanEntry{SDL_SCANCODE_MINUS, 12},
    ScanEntry{SDL_SCANCODE_EQUALS, 13},
    ScanEntry{SDL_SCANCODE_BACKSPACE, 14},
    ScanEntry{SDL_SCANCODE_TAB, 15},
    ScanEntry{SDL_SCANCODE_Q, 16},
    ScanEntry{SDL_SCANCODE_W, 17},
    ScanEntry{SDL_SCANCODE_E, 18},
    ScanEntry{SDL_SCANCODE_R, 19},
    ScanEntry{SDL_SCANCODE_T, 20},
    ScanEntry{SDL_SCANCODE_Y, 21},
    ScanEntry{SDL_SCANCODE_U, 22},
    ScanEntry{SDL_SCANCODE_I, 23},
    ScanEntry{SDL_SCANCODE_O, 24},
    ScanEntry{SDL_SCANCODE_P, 25},
    ScanEntry{SDL_SCANCODE_LEFTBRACKET, 26},
    ScanEntry{SDL_SCANCODE_RIGHTBRACKET, 27},
    ScanEntry{SDL_SCANCODE_RETURN, 28},
    ScanEntry{SDL_SCANCODE_A, 30},
    ScanEntry{SDL_SCANCODE_S, 31},
    ScanEntry{SDL_SCANCODE_D, 32},
    ScanEntry{SDL_SCANCODE_F, 33},
    ScanEntry{SDL_SCANCODE_G, 34},
    ScanEntry{SDL_SCANCODE_H, 35},
    ScanEntry{SDL_SCANCODE_J, 36},
    ScanEntry{SDL_SCANCODE_K, 37},
    ScanEntry{SDL_SCANCODE_L, 38},
    ScanEntry{SDL_SCANCODE_SEMICOLON, 39},
    ScanEntry{SDL_SCANCODE_APOSTROPHE, 40},
    ScanEntry{SDL_SCANCODE_GRAVE, 41},
    ScanEntry{SDL_SCANCODE_BACKSLASH, 43},
    ScanEntry{SDL_SCANCODE_NONUSHASH, 43},
    ScanEntry{SDL_SCANCODE_Z, 44},
    ScanEntry{SDL_SCANCODE_X, 45},
    ScanEntry{SDL_SCANCODE_C, 46},
    ScanEntry{SDL_SCANCODE_V, 47},
    ScanEntry{SDL_SCANCODE_B, 48},
    ScanEntry{SDL_SCANCODE_N, 49},
    ScanEntry{SDL_SCANCODE_M, 50},
    ScanEntry{SDL_SCANCODE_COMMA, 51},
    ScanEntry{SDL_SCANCODE_PERIOD, 52},
    ScanEntry{SDL_SCANCODE_SLASH, 53},
    ScanEntry{SDL_SCANCODE_KP_MULTIPLY, 55},
    ScanEntry{SDL_SCANCODE_SPACE, 57},
    ScanEntry{SDL_SCANCODE_F1, 59},
    ScanEntry{SDL_SCANCODE_F2, 60},
    ScanEntry{SDL_SCANCODE_F3, 61},
    ScanEntry{SDL_SCANCODE_F4, 62},
    ScanEntry{SDL_SCANCODE_F5, 63},
    ScanEntry{SDL_SCANCODE_F6, 64},
    ScanEntry{SDL_SCANCODE_F7, 65},
    ScanEntry{SDL_SCANCODE_F8, 66},
    ScanEntry{SDL_SCANCODE_F9, 67},
    ScanEntry{SDL_SCANCODE_F10, 68},
    ScanEntry{SDL_SCANCODE_KP_7, 71},
    ScanEntry{SDL_SCANCODE_HOME, 71},
    ScanEntry{SDL_SCANCODE_KP_8, 72},
    ScanEntry{SDL_SCANCODE_UP, 72},
    ScanEntry{SDL_SCANCODE_KP_9, 73},
    ScanEntry{SDL_SCANCODE_PAGEUP, 73},
    ScanEntry{SDL_SCANCODE_KP_MINUS, 74},
    ScanEntry{SDL_SCANCODE_KP_4, 75},
    ScanEntry{SDL_SCANCODE_LEFT, 75},
    ScanEntry{SDL_SCANCODE_KP_5, 76},
    ScanEntry{SDL_SCANCODE_KP_6, 77},
    ScanEntry{SDL_SCANCODE_RIGHT, 77},
    ScanEntry{SDL_SCANCODE_KP_PLUS, 78},
    ScanEntry{SDL_SCANCODE_KP_1, 79},
    ScanEntry{SDL_SCANCODE_END, 79},
    ScanEntry{SDL_SCANCODE_KP_2, 80},
    ScanEntry{SDL_SCANCODE_DOWN, 80},
    ScanEntry{SDL_SCANCODE_KP_3, 81},
    ScanEntry{SDL_SCANCODE_PAGEDOWN, 81},
    ScanEntry{SDL_SCANCODE_KP_0, 82},
    ScanEntry{SDL_SCANCODE_INSERT, 82},
    ScanEntry{SDL_SCANCODE_KP_PERIOD, 83},
    ScanEntry{SDL_SCANCODE_DELETE, 83},
    ScanEntry{SDL_SCANCODE_NONUSBACKSLASH, 86},
    ScanEntry{SDL_SCANCODE_KP_ENTER, 28},
    ScanEntry{SDL_SCANCODE_KP_DIVIDE, 53},
    ScanEntry{SDL_SCANCODE_F11, 133},
    ScanEntry{SDL_SCANCODE_F12, 134},
};

// Characters of a US keyboard and the key that gives each, with Shift or not.
constexpr std::string_view kUsPlain = "1234567890-=qwertyuiop[]asdfghjkl;'`\\zxcvbnm,./ ";
constexpr std::string_view kUsShifted = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"~|ZXCVBNM<>? ";
constexpr std::string_view kUsScans =
    "\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d"
    "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b"
    "\x1e\x1f\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29"
    "\x2b\x2c\x2d\x2e\x2f\x30\x31\x32\x33\x34\x35\x39";
static_assert(kUsPlain.size() == kUsScans.size() && kUsShifted.size() == kUsScans.size());

bool IsGreyCursorKey(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_HOME:
        case SDL_SCANCODE_END:
        case SDL_SCANCODE_PAGEUP:
        case SDL_SCANCODE_PAGEDOWN:
        case SDL_SCANCODE_INSERT:
        case SDL_SCANCODE_DELETE:
            return true;
        default:
            return false;
    }
}

// The keypad keys that are digits with NumLock and cursor keys without.
bool IsKeypadDigit(SDL_Scancode s) {
    return (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_0) || s == SDL_SCANCODE_KP_PERIOD;
}

// Whether the layout will send text for this key press.
bool ExpectsText(SDL_Scancode s, SDL_Keycode keycode, std::uint16_t mods) {
    const bool ctrl = (mods & KMOD_CTRL) != 0 && (mods & KMOD_RALT) == 0;
    if (ctrl || (mods & KMOD_LALT) != 0) return false;
    if (IsKeypadDigit(s)) return ((mods & KMOD_NUM) != 0) != ((mods & KMOD_SHIFT) != 0);
    if ((keycode & SDLK_SCANCODE_MASK) != 0) {
        return s == SDL_SCANCODE_KP_DIVIDE || s == SDL_SCANCODE_KP_MULTIPLY ||
               s == SDL_SCANCODE_KP_MINUS || s == SDL_SCANCODE_KP_PLUS;
    }
    return keycode >= 32 && keycode < 127;
}

// The character of a key that sends no text: its control character, 224 for
// the grey cursor keys, otherwise 0.
std::uint8_t CharacterWithoutText(SDL_Scancode s, SDL_Keycode keycode, std::uint16_t mods) {
    const bool ctrl = (mods & KMOD_CTRL) != 0;
    if ((mods & KMOD_LALT) != 0) return 0;
    switch (s) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return ctrl ? 10 : 13;
        case SDL_SCANCODE_ESCAPE:
            return 27;
        case SDL_SCANCODE_BACKSPACE:
            return ctrl ? 127 : 8;
        case SDL_SCANCODE_TAB:
            return (mods & KMOD_SHIFT) != 0 ? 0 : 9;
        default:
            break;
    }
    if (IsGreyCursorKey(s)) return kExtended;
    if (ctrl && keycode >= 'a' && keycode <= 'z')
        return static_cast<std::uint8_t>(keycode - 'a' + 1);
    return 0;
}

// The next code point of UTF-8 text, advancing pos; malformed bytes give a
// code point above 127, which the game has no character for.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t cp = lead & (0x3F >> more);
    while (more-- > 0 && pos < text.size() &&
           (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return cp < 0x80 ? 0x80 : cp;
}

}  // namespace

std::uint8_t PcScanCode(SDL_Scancode scancode) {
    for (const auto& entry : kScanTable) {
        if (entry.scancode == scancode) return entry.pc;
    }
    return 0;
}

bool IsFullScreenKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode s = key.keysym.scancode;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    return s == SDL_SCANCODE_F11 ||
           (alt && (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER));
}

std::uint8_t UsScanCodeOf(char c) {
    for (std::size_t i = 0; i < kUsScans.size(); ++i) {
        if (kUsPlain[i] == c || kUsShifted[i] == c) return static_cast<std::uint8_t>(kUsScans[i]);
    }
    return 0;
}

void KeyAssembler::KeyDown(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t mods,
                           std::uint32_t nowMs) {
    const std::uint8_t scan = PcScanCode(scancode);
    if (scan == 0 || (mods & KMOD_GUI) != 0) return;
    if (ExpectsText(scancode, keycode, mods)) {
        swallowText_ = false;
        Push({KeyEvent{0, scan}, true, nowMs});
        return;
    }
    swallowText_ = true;
    Push({KeyEvent{CharacterWithoutText(scancode, keycode, mods), scan}, false, nowMs});
}

void KeyAssembler::Text(std::string_view utf8, std::uint32_t nowMs) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = NextCodePoint(utf8, pos);
        const std::uint8_t character = cp < 0x80 ? static_cast<std::uint8_t>(cp) : 0;
        bool paired = false;
        for (auto& entry : held_) {
            if (!entry.awaitingText) continue;
            entry.key.character = character;
            entry.awaitingText = false;
            paired = true;
            break;
        }
        if (paired) continue;
        if (swallowText_) {
            swallowText_ = false;
            continue;
        }
        // Text with no key of its own (an input method, an on-screen
        // keyboard): the key is the one a US keyboard would use.
        const std::uint8_t scan = UsScanCodeOf(static_cast<char>(character));
        if (character != 0 && scan != 0) Push({KeyEvent{character, scan}, false, nowMs});
    }
}

void KeyAssembler::Settle(std::uint32_t nowMs) {
    std::erase_if(held_, [nowMs](const Entry& entry) {
        return entry.awaitingText && nowMs - entry.pressedMs >= kTextWaitMs;
    });
}

std::optional<KeyEvent> KeyAssembler::Take() {
    if (held_.empty() || held_.front().awaitingText) return std::nullopt;
    const KeyEvent key = held_.front().key;
    held_.pop_front();
    return key;
}

bool KeyAssembler::AwaitingText() const {
    for (const auto& entry : held_) {
        if (entry.awaitingText) return true;
    }
    return false;
}

void KeyAssembler::Push(const Entry& entry) {
    // Keys are held only while one before them waits for its text, a fraction
    // of a second, so no more than a full buffer's worth is ever kept.
    if (held_.size() < GameClock::kBufferSize) held_.push_back(entry);
}

}  // namespace veldoria::desktop
