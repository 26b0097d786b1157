#include "frontend/screen_text.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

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

// The character whose glyph of font the 8-pixel wide cell at (x, y) shows in
// some two colours; ' ' for a cell of one colour, unknown when no glyph fits.
char ReadCell(const Screen& screen, const Font& font, int x, int y, char unknown) {
    std::array<std::uint8_t, 16> mask{};
    int first = -1;
    int second = -1;
    for (int dy = 0; dy < font.height; ++dy) {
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
        for (int r = 0; r < font.height; ++r) {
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
    for (int i = 0; i < cells; ++i) text += ReadCell(screen, Font8(), x + i * 8, y, unknown);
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

// A row of text the game writes in a large font, in screen order: the
// winner's banner over the message area, and the scoreboard's window (its
// title, its head and level rows, its key line).
struct LargeRow {
    int height;  // of the font: 14 or 16
    int x, y, cells;
    const Font& font() const { return height == 16 ? Font16() : Font14(); }
};
constexpr auto kLargeRows = [] {
    std::array<LargeRow, 14> rows{};
    std::size_t n = 0;
    for (int row = 2; row <= 4; ++row) rows[n++] = {16, 43 * 8, (row - 1) * 16, 11};  // the banner
    rows[n++] = {16, 29 * 8, 9 * 16, 21};                                             // the title
    for (int row : {13, 15, 16, 17, 18, 19, 20, 21, 22})
        rows[n++] = {14, 21 * 8, (row - 1) * 14, 39};
    rows[n++] = {14, 204, 330, 29};  // the keys
    return rows;
}();

// The row's text: its cells up to the first that shows no glyph of its font,
// when they hold a letter or a digit and end in a blank (the game's text
// ended there: the banner's short lines leave the frame beside them) or run
// to the row's end; empty otherwise (the map, a picture, or rows of the
// small font there).
std::string ReadLargeRow(const Screen& screen, const LargeRow& place) {
    std::string read;
    bool words = false;
    for (int i = 0; i < place.cells; ++i) {
        const char ch = ReadCell(screen, place.font(), place.x + 8 * i, place.y, '\0');
        if (ch == '\0') {
            if (read.empty() || read.back() != ' ') return {};
            break;
        }
        words = words || std::isalnum(static_cast<unsigned char>(ch));
        read += ch;
    }
    return words ? read : std::string();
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
        // The large-font rows that read whole, and where they lie: the rows
        // of the 8-pixel font are not read there (a half glyph of the large
        // font can look like a small letter).
        std::vector<std::pair<const LargeRow*, std::string>> large;
        for (const LargeRow& place : kLargeRows) {
            std::string read = ReadLargeRow(screen, place);
            if (!read.empty()) large.emplace_back(&place, std::move(read));
        }
        const auto covered = [&large](int x, int y) {
            for (const auto& [place, read] : large) {
                if (x + 8 > place->x && x < place->x + 8 * place->cells && y + 8 > place->y &&
                    y < place->y + place->height)
                    return true;
            }
            return false;
        };
        std::size_t next = 0;
        std::array<char, kLastColumn - kFirstColumn + 1> row{};
        for (int r = kFirstRow; r <= kLastRow; ++r) {
            const int y = (r - 1) * 8;
            // The large rows above this one come first, in screen order.
            for (; next < large.size() && large[next].first->y < y; ++next)
                AddSpoken(text, large[next].second);
            for (std::size_t i = 0; i < row.size(); ++i) {
                const int x = (kFirstColumn - 1 + static_cast<int>(i)) * 8;
                row[i] = covered(x, y) ? ' ' : ReadCell(screen, Font8(), x, y, ' ');
            }
            AddSpoken(text, std::string_view(row.data(), row.size()));
        }
        for (; next < large.size(); ++next) AddSpoken(text, large[next].second);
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
