#include "frontend/sdl/keys.h"

#include "frontend/game_clock.h"
#include "frontend/physical_keys.h"
#include "platform/us_keyboard.h"

#include <utility>

namespace veldoria::desktop {

namespace {

// The keypad keys that are digits with NumLock and cursor keys without.
bool IsKeypadDigit(SDL_Scancode s) {
    // SDL numbers the keypad 1 to 9 and then 0 in a row, so the range holds all ten digits.
    return (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_0) || s == SDL_SCANCODE_KP_PERIOD;
}

// Whether the layout will send text for this key press.
bool ExpectsText(SDL_Scancode s, SDL_Keycode keycode, std::uint16_t mods) {
    // Windows reports AltGr as Ctrl with the right Alt, and AltGr does type characters, so that
    // pair is not taken for Ctrl.
    const bool ctrl = (mods & KMOD_CTRL) != 0 && (mods & KMOD_RALT) == 0;
    if (ctrl || (mods & KMOD_LALT) != 0) return false;
    // Shift reverses NumLock: with one of the two on the key types a digit, with both or neither
    // it is a cursor key.
    if (IsKeypadDigit(s)) return ((mods & KMOD_NUM) != 0) != ((mods & KMOD_SHIFT) != 0);
    // Keycodes with this bit stand for keys without a character keycode, such as F1 or the arrows;
    // of these only the four keypad operators are expected to type.
    if ((keycode & SDLK_SCANCODE_MASK) != 0) {
        return s == SDL_SCANCODE_KP_DIVIDE || s == SDL_SCANCODE_KP_MULTIPLY ||
               s == SDL_SCANCODE_KP_MINUS || s == SDL_SCANCODE_KP_PLUS;
    }
    // Return, Tab, Esc and Backspace lie below 32 and Delete is 127, so they are left to
    // CharacterWithoutText.
    return keycode >= 32 && keycode < 127;
}

// The character of a key that sends no text: its control character (the
// table's, changed by Ctrl or Shift as a PC keyboard changes it), 224 for the
// grey cursor keys, otherwise 0.
std::uint8_t CharacterWithoutText(const PhysicalKey& key, SDL_Keycode keycode, std::uint16_t mods) {
    const bool ctrl = (mods & KMOD_CTRL) != 0;
    if ((mods & KMOD_LALT) != 0) return 0;
    switch (key.character) {
        case '\r':
            return ctrl ? 10 : 13;
        case '\b':
            return ctrl ? 127 : 8;
        case '\t':
            return (mods & KMOD_SHIFT) != 0 ? 0 : 9;
        case 0:
            break;
        default:
            return key.character;
    }
    if (ctrl && keycode >= 'a' && keycode <= 'z')
        return static_cast<std::uint8_t>(keycode - 'a' + 1);
    return 0;
}

// The next code point of UTF-8 text, advancing pos; malformed bytes give a
// code point above 127, which the game has no character for.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    // The caller must make sure pos is inside the text. At least one byte is taken each time, so
    // the loop in Text comes to an end.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    // The lead byte tells how many bytes follow, and the mask strips its length bits. For C3 A9,
    // more is 1 and the mask 1F, leaving 3; then 3 * 64 + 29 hex gives E9. Text cut short ends the
    // loop early.
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t cp = lead & (0x3F >> more);
    while (more-- > 0 && pos < text.size() &&
           (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    // An overlong form must not pass for a plain character: C1 81 works out to 41 hex, 'A', and is
    // raised to 80.
    return cp < 0x80 ? 0x80 : cp;
}

}  // namespace

std::uint8_t PcScanCode(SDL_Scancode scancode) {
    const PhysicalKey* key = PhysicalKeyOfUsage(scancode);
    return key != nullptr ? key->scan : 0;
}

// Both F11 and Enter have PC scan codes, so KeyDown would queue these presses like any others if
// it were given them.
bool IsFullScreenKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode s = key.keysym.scancode;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    return s == SDL_SCANCODE_F11 ||
           (alt && (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER));
}

void KeyAssembler::KeyDown(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t mods,
                           std::uint32_t nowMs) {
    const PhysicalKey* key = PhysicalKeyOfUsage(scancode);
    if (key == nullptr || (mods & KMOD_GUI) != 0) return;
    if (ExpectsText(scancode, keycode, mods)) {
        swallowText_ = false;
        Push({KeyEvent{0, key->scan}, true, nowMs});
        return;
    }
    swallowText_ = true;
    Push({KeyEvent{CharacterWithoutText(*key, keycode, mods), key->scan}, false, nowMs});
}

void KeyAssembler::Text(std::string_view utf8, std::uint32_t nowMs) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = NextCodePoint(utf8, pos);
        const std::uint8_t character = cp < 0x80 ? static_cast<std::uint8_t>(cp) : 0;
        bool paired = false;
        // The oldest open entry is served first, so two quick presses get their characters in the
        // order typed. A character outside ASCII fills the entry with 0 but still releases it.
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
    // An expired press is removed, not delivered without its character, and the keys behind it can
    // move up. The unsigned difference holds across a wrap of the millisecond counter.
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

// Looks at the whole queue, unlike Ready: with a finished key in front and an open one behind,
// both are true.
bool KeyAssembler::AwaitingText() const {
    for (const auto& entry : held_) {
        if (entry.awaitingText) return true;
    }
    return false;
}

// When the queue is full the new key is dropped and those already held stay.
void KeyAssembler::Push(const Entry& entry) {
    // Keys are held only while one before them waits for its text, a fraction
    // of a second, so no more than a full buffer's worth is ever kept.
    if (held_.size() < GameClock::kBufferSize) held_.push_back(entry);
}

}  // namespace veldoria::desktop
