/*
 * Checks how SDL keyboard events turn into the keys the game reads, each a character paired with a
 * PC scan code. The tests feed a KeyAssembler presses through KeyDown and typed characters through
 * Text, then take finished keys out with Take, mostly by way of Drain. A key that types something
 * is held until its Text call, or until Settle is given a late enough time; a key without text is
 * finished at KeyDown. Times are plain millisecond arguments, so nothing here opens a window or
 * waits on a real clock.
 */
#include "frontend/sdl/keys.h"

#include "frontend/game_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace veldoria::desktop {
namespace {

// Every key the game sees, named by SDL, and keys it never sees.
TEST(PcScanCode, TableOfKeys) {
    // An expected value of 0 means the game has no code for the key, as for left Shift or Caps
    // Lock.
    struct Case {
        SDL_Scancode key;
        int expected;
    };
    // Each row names Case because the loop has to deduce one element type for the whole list; bare
    // braces would not compile.
    for (auto [key, expected] : {
             // Several SDL keys may share one PC code, so the table cannot be read backwards:
             // keypad 7 and Home both give 71, and Return and keypad Enter both give 28.
             Case{SDL_SCANCODE_ESCAPE, 1},
             Case{SDL_SCANCODE_1, 2},
             Case{SDL_SCANCODE_2, 3},
             Case{SDL_SCANCODE_3, 4},
             Case{SDL_SCANCODE_4, 5},
             Case{SDL_SCANCODE_5, 6},
             Case{SDL_SCANCODE_6, 7},
             Case{SDL_SCANCODE_7, 8},
             Case{SDL_SCANCODE_8, 9},
             Case{SDL_SCANCODE_9, 10},
             Case{SDL_SCANCODE_0, 11},
             Case{SDL_SCANCODE_MINUS, 12},
             Case{SDL_SCANCODE_EQUALS, 13},
             Case{SDL_SCANCODE_BACKSPACE, 14},
             Case{SDL_SCANCODE_TAB, 15},
             Case{SDL_SCANCODE_Q, 16},
             Case{SDL_SCANCODE_W, 17},
             Case{SDL_SCANCODE_E, 18},
             Case{SDL_SCANCODE_R, 19},
             Case{SDL_SCANCODE_T, 20},
             Case{SDL_SCANCODE_Y, 21},
             Case{SDL_SCANCODE_U, 22},
             Case{SDL_SCANCODE_I, 23},
             Case{SDL_SCANCODE_O, 24},
             Case{SDL_SCANCODE_P, 25},
             Case{SDL_SCANCODE_LEFTBRACKET, 26},
             Case{SDL_SCANCODE_RIGHTBRACKET, 27},
             Case{SDL_SCANCODE_RETURN, 28},
             Case{SDL_SCANCODE_A, 30},
             Case{SDL_SCANCODE_S, 31},
             Case{SDL_SCANCODE_D, 32},
             Case{SDL_SCANCODE_F, 33},
             Case{SDL_SCANCODE_G, 34},
             Case{SDL_SCANCODE_H, 35},
             Case{SDL_SCANCODE_J, 36},
             Case{SDL_SCANCODE_K, 37},
             Case{SDL_SCANCODE_L, 38},
             Case{SDL_SCANCODE_SEMICOLON, 39},
             Case{SDL_SCANCODE_APOSTROPHE, 40},
             Case{SDL_SCANCODE_GRAVE, 41},
             Case{SDL_SCANCODE_BACKSLASH, 43},
             Case{SDL_SCANCODE_NONUSHASH, 43},
             Case{SDL_SCANCODE_Z, 44},
             Case{SDL_SCANCODE_X, 45},
             Case{SDL_SCANCODE_C, 46},
             Case{SDL_SCANCODE_V, 47},
             Case{SDL_SCANCODE_B, 48},
             Case{SDL_SCANCODE_N, 49},
             Case{SDL_SCANCODE_M, 50},
             Case{SDL_SCANCODE_COMMA, 51},
             Case{SDL_SCANCODE_PERIOD, 52},
             Case{SDL_SCANCODE_SLASH, 53},
             Case{SDL_SCANCODE_KP_MULTIPLY, 55},
             Case{SDL_SCANCODE_SPACE, 57},
             Case{SDL_SCANCODE_F1, 59},
             Case{SDL_SCANCODE_F2, 60},
             Case{SDL_SCANCODE_F3, 61},
             Case{SDL_SCANCODE_F4, 62},
             Case{SDL_SCANCODE_F5, 63},
             Case{SDL_SCANCODE_F6, 64},
             Case{SDL_SCANCODE_F7, 65},
             Case{SDL_SCANCODE_F8, 66},
             Case{SDL_SCANCODE_F9, 67},
             Case{SDL_SCANCODE_F10, 68},
             Case{SDL_SCANCODE_KP_7, 71},
             Case{SDL_SCANCODE_HOME, 71},
             Case{SDL_SCANCODE_KP_8, 72},
             Case{SDL_SCANCODE_UP, 72},
             Case{SDL_SCANCODE_KP_9, 73},
             Case{SDL_SCANCODE_PAGEUP, 73},
             Case{SDL_SCANCODE_KP_MINUS, 74},
             Case{SDL_SCANCODE_KP_4, 75},
             Case{SDL_SCANCODE_LEFT, 75},
             Case{SDL_SCANCODE_KP_5, 76},
             Case{SDL_SCANCODE_KP_6, 77},
             Case{SDL_SCANCODE_RIGHT, 77},
             Case{SDL_SCANCODE_KP_PLUS, 78},
             Case{SDL_SCANCODE_KP_1, 79},
             Case{SDL_SCANCODE_END, 79},
             Case{SDL_SCANCODE_KP_2, 80},
             Case{SDL_SCANCODE_DOWN, 80},
             Case{SDL_SCANCODE_KP_3, 81},
             Case{SDL_SCANCODE_PAGEDOWN, 81},
             Case{SDL_SCANCODE_KP_0, 82},
             Case{SDL_SCANCODE_INSERT, 82},
             Case{SDL_SCANCODE_KP_PERIOD, 83},
             Case{SDL_SCANCODE_DELETE, 83},
             Case{SDL_SCANCODE_NONUSBACKSLASH, 86},
             Case{SDL_SCANCODE_KP_ENTER, 28},
             Case{SDL_SCANCODE_LSHIFT, 0},
             Case{SDL_SCANCODE_RCTRL, 0},
             Case{SDL_SCANCODE_NUMLOCKCLEAR, 0},
             Case{SDL_SCANCODE_CAPSLOCK, 0},
             Case{SDL_SCANCODE_UNKNOWN, 0},
             Case{SDL_SCANCODE_LGUI, 0},
             Case{SDL_SCANCODE_PRINTSCREEN, 0},
         }) {
        // The message carries the SDL number because a mismatch alone would show two codes and not
        // which row failed.
        EXPECT_EQ(PcScanCode(key), expected) << "SDL scancode " << static_cast<int>(key);
    }
}

// What the keyboard buffer holds after a sequence of window events.
std::vector<KeyEvent> Drain(KeyAssembler& keys) {
    // Take gives nothing both when the buffer is empty and when the key at the front still waits
    // for its text. Draining therefore stops at a waiting key and leaves it, and those behind it,
    // in place; an empty result alone does not show that nothing is held.
    std::vector<KeyEvent> out;
    while (auto key = keys.Take()) out.push_back(*key);
    return out;
}

// The two halves come from different events: Shift with 3 has the scan code 4 from its KeyDown and
// the character # from its Text, giving {'#', 4}.
TEST(KeyAssembler, KeyWithTextGivesOneKeyWithBoth) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        std::uint16_t mods;
        const char* text;
        // Character first, then PC scan code.
        KeyEvent expected;
    };
    for (const auto& c : {
             Case{SDL_SCANCODE_Y, SDLK_y, KMOD_NONE, "y", {'y', 21}},
             Case{SDL_SCANCODE_Y, SDLK_y, KMOD_LSHIFT, "Y", {'Y', 21}},
             Case{SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT, "?", {'?', 53}},
             Case{SDL_SCANCODE_3, SDLK_3, KMOD_LSHIFT, "#", {'#', 4}},
             Case{SDL_SCANCODE_7, SDLK_7, KMOD_NONE, "7", {'7', 8}},
             // A German layout: "?" is Shift with the key right of 0, whose
             // PC code is 12; the character comes from the layout.
             Case{SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LSHIFT, "?", {'?', 12}},
             Case{SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, "5", {'5', 76}},
             Case{SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NONE, "+", {'+', 78}},
             Case{SDL_SCANCODE_Y, SDLK_y, KMOD_RALT, "\xe2\x86\x90", {0, 21}},  // not ASCII
         }) {
        KeyAssembler keys;
        keys.KeyDown(c.scancode, c.keycode, c.mods, 1000);
        // This early Take must also leave the waiting key where it is, since the Text call below
        // still has to complete it.
        EXPECT_FALSE(keys.Take()) << "a key with text waits for its text";
        keys.Text(c.text, 1001);
        // Comparing the whole list shows that the text completed the key and added no second one.
        // The arrow's three UTF-8 bytes likewise give a single key, with character 0.
        EXPECT_EQ(Drain(keys), std::vector<KeyEvent>{c.expected}) << c.text;
    }
}

TEST(KeyAssembler, KeyWithoutTextGivesOneKeyAtOnce) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        std::uint16_t mods;
        KeyEvent expected;
    };
    // Up and keypad 8 share scan code 72 and differ only in the character, 224 against 0. NumLock
    // leaves the grey keys alone, while Shift held with NumLock turns keypad 5 back into {0, 76}.
    // Ctrl with C gives the control character 3.
    for (const auto& c : {
             Case{SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, {13, 28}},
             Case{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, {13, 28}},
             Case{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, {27, 1}},
             Case{SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, {8, 14}},
             Case{SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, {9, 15}},
             // Grey cursor keys give the enhanced keyboard's 224; READKEY
             // reports them as 0.
             Case{SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, {224, 72}},
             Case{SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NUM, {224, 77}},
             // The keypad without NumLock: cursor keys with character 0; its
             // centre is the raw 0/76 that READKEY turns into scan 255.
             Case{SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, {0, 72}},
             Case{SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, {0, 76}},
             Case{SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM | KMOD_LSHIFT, {0, 76}},
             Case{SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, {0, 59}},
             Case{SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, {3, 46}},
             Case{SDL_SCANCODE_X, SDLK_x, KMOD_LALT, {0, 45}},
         }) {
        KeyAssembler keys;
        keys.KeyDown(c.scancode, c.keycode, c.mods, 1000);
        // Neither Text nor Settle has been called, so a key wrongly held back would show up here
        // as an empty list.
        EXPECT_EQ(Drain(keys), std::vector<KeyEvent>{c.expected}) << c.keycode;
    }
}

TEST(KeyAssembler, ModifierKeysAndSuperCombinationsNeverReachTheGame) {
    KeyAssembler keys;
    keys.KeyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE, 0);
    keys.KeyDown(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_NONE, 0);
    keys.KeyDown(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_NONE, 0);
    // A has a code of its own, 30, so here it is the Super modifier that keeps it out.
    keys.KeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LGUI, 0);
    // Asked before draining, because a key stuck waiting for text would make Drain come back empty
    // as well.
    EXPECT_FALSE(keys.AwaitingText());
    EXPECT_TRUE(Drain(keys).empty());
}

TEST(KeyAssembler, KeysStayInPressOrderWhileTextIsLate) {
    KeyAssembler keys;
    keys.KeyDown(SDL_SCANCODE_4, SDLK_4, KMOD_NONE, 0);
    keys.KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 1);
    keys.KeyDown(SDL_SCANCODE_2, SDLK_2, KMOD_NONE, 2);
    EXPECT_FALSE(keys.Take()) << "Enter must not overtake the 4 before it";
    keys.Text("4", 3);
    // Texts go to the waiting keys in press order: "4" completes the first press and "2" the
    // third, passing over Enter, which needs none.
    keys.Text("2", 4);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(Drain(keys), (std::vector<KeyEvent>{{'4', 5}, {13, 28}, {'2', 3}}));
}

TEST(KeyAssembler, KeyWhoseTextNeverComesIsDroppedAfterTheWait) {
    KeyAssembler keys;
    keys.KeyDown(SDL_SCANCODE_GRAVE, SDLK_CARET, KMOD_NONE, 1000);  // a dead key
    keys.KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 1010);
    // The wait counts from the key's own press at 1000, and one millisecond before its end the key
    // still holds back the Enter behind it.
    keys.Settle(1000 + KeyAssembler::kTextWaitMs - 1);
    EXPECT_TRUE(keys.AwaitingText());
    EXPECT_FALSE(keys.Take());
    // The limit itself already counts as too late. The dead key then vanishes whole, without
    // leaving a key with character 0, and Enter comes free.
    keys.Settle(1000 + KeyAssembler::kTextWaitMs);
    EXPECT_FALSE(keys.AwaitingText());
    EXPECT_EQ(Drain(keys), (std::vector<KeyEvent>{{13, 28}}));
}

TEST(KeyAssembler, TextWithoutKeyTakesTheUsKeyUnlessItBelongsToAKeyWithoutText) {
    KeyAssembler keys;
    keys.Text("?a", 0);  // an input method's text
    // One Text call can give several keys, each with the scan code its character has on a US
    // keyboard: ? is on the slash key, 53.
    EXPECT_EQ(Drain(keys), (std::vector<KeyEvent>{{'?', 53}, {'a', 30}}));

    // Text the system sends for a key the game takes as having none (Alt
    // held) is not a second key.
    keys.KeyDown(SDL_SCANCODE_X, SDLK_x, KMOD_LALT, 0);
    // Alt with X was already finished as {0, 45}; if this text were not matched to it, a second
    // key {'x', 45} would follow.
    keys.Text("x", 0);
    EXPECT_EQ(Drain(keys), (std::vector<KeyEvent>{{0, 45}}));
}

TEST(KeyAssembler, BufferHoldsFifteenKeysLikeThePc) {
    KeyAssembler keys;
    // Nothing is taken out during the loop, so the presses beyond kBufferSize find the buffer full
    // and are lost.
    for (int i = 0; i < 20; ++i) keys.KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, i);
    EXPECT_EQ(Drain(keys).size(), GameClock::kBufferSize);
    keys.KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 30);
    EXPECT_EQ(Drain(keys), (std::vector<KeyEvent>{{27, 1}})) << "room again once emptied";
}

}  // namespace
}  // namespace veldoria::desktop
