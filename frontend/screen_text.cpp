#include "frontend/screen_text.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/font.h"

namespace veldoria {

namespace {

constexpr char kNoGlyph = '?';
// The message area: rows 4 to 8, columns 39 to 57.
constexpr int kFirstRow = 4, kLastRow = 8, kFirstColumn = 39, kLastColumn = 57;

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The character whose glyph the 8 x 8 cell at (x, y) shows in some two
// colours; ' ' for a cell of one colour, unknown when no glyph fits.
char ReadCell(const Screen& screen, int x, int y, char unknown) {
    const Font& font = Font8();
    std::array<std::uint8_t, 8> mask{};
    int first = -1;
    int second = -1;
    for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) return unknown;
            const int c = screen.pixels[static_cast<std::size_t>(py) * kScreenWidth + px];
            if (first < 0) first = c;
            if (c != first) {
                if (second < 0) second = c;
                if (c != second) return unknown;
                mask[dy] = static_cast<std::uint8_t>(mask[dy] | (0x80 >> dx));
            }
        }
    }
    if (second < 0) return ' ';
    // Printable characters first, so that a letter is never read as a
    // pictogram of the same shape.
    auto matches = [&](int ch) {
        const auto glyph = font.Glyph(static_cast<std::uint8_t>(ch));
        bool same = true, inverse = true;
        for (int r = 0; r < 8; ++r) {
            same = same && glyph[r] == mask[r];
            inverse = inverse && glyph[r] == static_cast<std::uint8_t>(~mask[r]);
        }
        return same || inverse;
    };
    for (int ch = 33; ch < 127; ++ch)
        if (matches(ch)) return static_cast<char>(ch);
    for (int ch = 128; ch < 256; ++ch)
        if (matches(ch)) return static_cast<char>(ch);
    return unknown;
}

std::string ReadCells(const Screen& screen, int x, int y, int cells, char unknown) {
    std::string text;
    for (int i = 0; i < cells; ++i) text += ReadCell(screen, x + i * 8, y, unknown);
    return text;
}

// Add a row to text as the player says it, on a line of its own: printable
// letters only, one blank between words, no hint brackets, nothing at
// either end; a row that says nothing adds nothing.
void AddSpoken(std::string& text, std::string_view row) {
    const std::size_t start = text.size();
    if (start > 0) text += '\n';
    const std::size_t first = text.size();
    for (std::size_t i = 0; i < row.size(); ++i) {
        char ch = row[i];
        if (ch == '<' && i + 2 < row.size() && row[i + 2] == '>' && row[i + 1] != ' ') {
            ch = row[i + 1];
            i += 2;
        }
        if (ch < 32 || ch > 126) ch = ' ';
        if (ch == ' ' && (text.size() == first || text.back() == ' ')) continue;
        text += ch;
    }
    while (text.size() > first && text.back() == ' ') text.pop_back();
    if (text.size() == first) text.resize(start);
}

}  // namespace

std::string ReadTextAt(const Screen& screen, int x, int y, int cells) {
    return TrimRight(ReadCells(screen, x, y, cells, kNoGlyph));
}

std::string ReadTextRow(const Screen& screen, int row, int first, int last) {
    return ReadTextAt(screen, (first - 1) * 8, (row - 1) * 8, last - first + 1);
}

std::string SpokenText(const Screen& screen) {
    std::string text;
    if (screen.graphics) {
        std::array<char, kLastColumn - kFirstColumn + 1> row{};
        for (int r = kFirstRow; r <= kLastRow; ++r) {
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = ReadCell(screen, (kFirstColumn - 1 + static_cast<int>(i)) * 8, (r - 1) * 8,
                                  ' ');
            AddSpoken(text, std::string_view(row.data(), row.size()));
        }
        return text;
    }
    std::array<char, kTextColumns> row{};
    for (std::size_t r = 0; r < kTextRows; ++r) {
        for (std::size_t c = 0; c < row.size(); ++c)
            row[c] = static_cast<char>(screen.text[r * kTextColumns + c].character);
        AddSpoken(text, std::string_view(row.data(), row.size()));
    }
    return text;
}

}  // namespace veldoria
