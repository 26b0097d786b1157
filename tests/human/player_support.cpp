/*
 * Turns screen pixels back into text and works out dice in advance, so that tests can state what
 * the player sees and which random state to start from. Text is read by matching each 8 x 8 cell
 * against the font, in one stroke colour; ShowsText instead compares pixels with a freshly drawn
 * copy, which also checks the background. The dice search replays the reseeding steps on its own
 * generator and leaves the game untouched.
 */
#include "tests/human/player_support.h"

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/random.h"

namespace veldoria::test {

namespace {

// The glyph drawn in the 8 x 8 cell at (x, y), or '?'.  Printable
// characters are tried first, so a blank cell reads as ' '.
char GlyphAt(const Game& game, int x, int y, int fg) {
    const Font& font = Font8();
    std::uint8_t rows[8] = {};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (game.display.PIXEL(x + c, y + r) == fg)
                rows[r] |= static_cast<std::uint8_t>(0x80 >> c);
    // Each row is a bit mask with the leftmost pixel in the high bit, so a stroke in column 3 sets
    // 0x10.
    auto matches = [&](int ch) {
        auto glyph = font.Glyph(static_cast<std::uint8_t>(ch));
        for (int r = 0; r < 8; ++r)
            if (glyph[r] != rows[r]) return false;
        return true;
    };
    for (int ch = 32; ch < 127; ++ch)
        if (matches(ch)) return static_cast<char>(ch);
    for (int ch = 0; ch < 256; ++ch)
        if (matches(ch)) return static_cast<char>(ch);
    return '?';
}

}  // namespace

std::string TextAt(const Game& game, int x, int y, int cells, int fg) {
    std::string text;
    for (int i = 0; i < cells; ++i) text += GlyphAt(game, x + 8 * i, y, fg);
    return text;
}

std::string RowText(const Game& game, int row, int fg) {
    return TextAt(game, 38 * 8, (row - 1) * 8, 19, fg);
}

std::string Row(std::string_view text) {
    std::string padded(text);
    // Longer text is returned uncut and so can never equal a 19-cell RowText.
    if (padded.size() < 19) padded.append(19 - padded.size(), ' ');
    return padded;
}

bool ShowsText(const Game& game, int row, int col, std::string_view text, int fg, int bg) {
    Display expected;
    expected.GRAPHICSMODE();
    expected.FONT8();
    expected.TEXTCELL(text, row, col, fg, bg);
    const int x0 = (col - 1) * 8, y0 = (row - 1) * 8;
    for (int y = y0; y < y0 + 8; ++y)
        for (int x = x0; x < x0 + 8 * static_cast<int>(text.size()); ++x)
            if (expected.PIXEL(x, y) != game.display.PIXEL(x, y)) return false;
    return true;
}

Dice DiceAt(std::uint32_t state, std::uint32_t ticks) {
    Random random;
    random.state = state;
    const double seconds = ReseedSeconds(ticks);
    // The order matters: the second Mix works on the state left by the attacker's draw.
    Dice dice;
    random.Mix(seconds);
    dice.attacker = random.Below(6) + 1;
    random.Mix(seconds);
    dice.defender = random.Below(6) + 1;
    return dice;
}

std::uint32_t StateGiving(std::uint32_t ticks, const std::function<bool(Dice)>& want) {
    for (std::uint32_t state = 0; state < 256; ++state)
        if (want(DiceAt(state, ticks))) return state;
    // ADD_FAILURE does not stop the test, so the caller carries on with state 0.
    ADD_FAILURE() << "no random state gives the dice wanted at tick " << ticks;
    return 0;
}

}  // namespace veldoria::test
