#include "platform/display.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "platform/pcx.h"

namespace veldoria {

namespace {

// The screen holds colour numbers 0..15 only, like the four planes of the
// graphics card: a drawing colour keeps its low four bits.
std::uint8_t ColourNumber(int c) {
    return static_cast<std::uint8_t>(c & 15);
}

std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * kScreenWidth + x;
}

// A rectangle of whole pixels, already limited to the screen; empty when
// x1 > x2 or y1 > y2.
struct Clip {
    int x1, y1, x2, y2;
    bool Empty() const { return x1 > x2 || y1 > y2; }
};

// The rectangle with corners (x1, y1) and (x2, y2), in any order, limited to
// the screen.
Clip ClipRect(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return {std::max(x1, 0), std::max(y1, 0), std::min(x2, kScreenWidth - 1),
            std::min(y2, kScreenHeight - 1)};
}

void HorizontalLine(Screen& s, int x1, int x2, int y, std::uint8_t c) {
    if (y < 0 || y >= kScreenHeight) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kScreenWidth - 1);
    if (x1 > x2) return;
    std::fill(s.pixels.begin() + static_cast<std::ptrdiff_t>(Index(x1, y)),
              s.pixels.begin() + static_cast<std::ptrdiff_t>(Index(x2, y)) + 1, c);
}

void VerticalLine(Screen& s, int x, int y1, int y2, std::uint8_t c) {
    if (x < 0 || x >= kScreenWidth) return;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, kScreenHeight - 1);
    for (int y = y1; y <= y2; ++y) s.pixels[Index(x, y)] = c;
}

// How one of the two text colours is drawn: painted in a colour number, or
// left as the picture under it.
struct TextInk {
    bool paint;
    std::uint8_t colour;
};

TextInk InkOf(int c) {
    const int low = c & 0xFF;  // the game passes -1 for "leave unchanged"
    return {low != 255, ColourNumber(low)};
}

// Draws one 8 x height glyph cell with its top-left corner at (x, y),
// clipped to the screen.  x and y may lie anywhere.
void DrawCell(Screen& s, const Font& font, std::uint8_t ch, long long x, long long y, TextInk fg,
              TextInk bg) {
    if (x <= -8 || x >= kScreenWidth || y <= -font.height || y >= kScreenHeight) return;
    const auto glyph = font.Glyph(ch);
    for (int r = 0; r < font.height; ++r) {
        const long long py = y + r;
        if (py < 0 || py >= kScreenHeight) continue;
        const std::uint8_t bits = glyph[static_cast<std::size_t>(r)];
        for (int c = 0; c < 8; ++c) {
            const long long px = x + c;
            if (px < 0 || px >= kScreenWidth) continue;
            const TextInk& ink = (bits & (0x80 >> c)) ? fg : bg;
            if (ink.paint) s.pixels[Index(static_cast<int>(px), static_cast<int>(py))] = ink.colour;
        }
    }
}

void DrawText(Screen& s, const Font& font, std::string_view text, long long x, long long y, int fg,
              int bg) {
    // Both colours with the top bit set: nothing at all is drawn.
    if ((fg & 0x80) && (bg & 0x80)) return;
    const TextInk fgInk = InkOf(fg);
    const TextInk bgInk = InkOf(bg);
    for (char ch : text) {
        if (x >= kScreenWidth) break;
        DrawCell(s, font, static_cast<std::uint8_t>(ch), x, y, fgInk, bgInk);
        x += 8;
    }
}

// Where a flood fill has been: the pixel is taken out of the colours so no
// span is filled twice, then given the fill colour once the fill is done.
constexpr std::uint8_t kVisited = 0xFF;

struct Span {
    int y, x1, x2;
};

}  // namespace

Display::Display(std::filesystem::path dir) : dir_(std::move(dir)), font_(&Font14()) {}

void Display::GRAPHICSMODE() {
    screen_.graphics = true;
    screen_.pixels.fill(0);
    screen_.hints.clear();
    font_ = &Font14();
}

void Display::CLEARSCREEN() {
    if (screen_.graphics) {
        screen_.pixels.fill(0);
        screen_.hints.clear();
        return;
    }
    const auto attribute = static_cast<std::uint8_t>((textFg_ & 15) | ((textBg_ & 7) << 4));
    screen_.text.fill(TextCell{' ', attribute});
}

void Display::TEXTCOLOR(int fg, int bg) {
    textFg_ = fg;
    textBg_ = bg;
}

void Display::FONT8() {
    font_ = &Font8();
}
void Display::FONT14() {
    font_ = &Font14();
}
void Display::FONT16() {
    font_ = &Font16();
}

void Display::BOX(int x1, int y1, int x2, int y2, int c) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    DropHints(x1, y1, x2, y2);
    const std::uint8_t colour = ColourNumber(c);
    HorizontalLine(screen_, x1, x2, y1, colour);
    HorizontalLine(screen_, x1, x2, y2, colour);
    VerticalLine(screen_, x1, y1, y2, colour);
    VerticalLine(screen_, x2, y1, y2, colour);
}

void Display::FILLBOX(int x1, int y1, int x2, int y2, int c) {
    const Clip r = ClipRect(x1, y1, x2, y2);
    if (r.Empty()) return;
    DropHints(r.x1, r.y1, r.x2, r.y2);
    const std::uint8_t colour = ColourNumber(c);
    for (int y = r.y1; y <= r.y2; ++y) HorizontalLine(screen_, r.x1, r.x2, y, colour);
}

void Display::FLOODFILL(int x, int y, int c, int border) {
    if (PIXEL(x, y) < 0 || PIXEL(x, y) == border) return;
    auto& px = screen_.pixels;
    // A pixel is filled when it is neither the border nor already visited.
    auto open = [&](int sx, int sy) {
        const std::uint8_t p = px[Index(sx, sy)];
        return p != kVisited && p != border;
    };
    std::vector<Span> filled;
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open(sx, sy)) continue;
        int left = sx;
        while (left > 0 && open(left - 1, sy)) --left;
        int right = sx;
        while (right < kScreenWidth - 1 && open(right + 1, sy)) ++right;
        std::fill(px.begin() + static_cast<std::ptrdiff_t>(Index(left, sy)),
                  px.begin() + static_cast<std::ptrdiff_t>(Index(right, sy)) + 1, kVisited);
        filled.push_back({sy, left, right});
        // One seed for every run of open pixels just above and just below.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= kScreenHeight) continue;
            bool inRun = false;
            for (int nx = left; nx <= right; ++nx) {
                const bool o = open(nx, ny);
                if (o && !inRun) seeds.push_back({nx, ny});
                inRun = o;
            }
        }
    }
    const std::uint8_t colour = ColourNumber(c);
    for (const Span& s : filled)
        std::fill(px.begin() + static_cast<std::ptrdiff_t>(Index(s.x1, s.y)),
                  px.begin() + static_cast<std::ptrdiff_t>(Index(s.x2, s.y)) + 1, colour);
}

SavedBlock Display::SAVEBLOCK(int x1, int y1, int x2, int y2) const {
    const Clip r = ClipRect(x1, y1, x2, y2);
    SavedBlock block;
    if (r.Empty()) return block;
    block.width = r.x2 - r.x1 + 1;
    block.height = r.y2 - r.y1 + 1;
    block.pixels.reserve(static_cast<std::size_t>(block.width) * block.height);
    for (int y = r.y1; y <= r.y2; ++y) {
        const auto row = screen_.pixels.begin() + static_cast<std::ptrdiff_t>(Index(r.x1, y));
        block.pixels.insert(block.pixels.end(), row, row + block.width);
    }
    return block;
}

void Display::RESTOREBLOCK(int x, int y, const SavedBlock& block) {
    if (block.width <= 0 || block.height <= 0) return;
    if (block.pixels.size() < static_cast<std::size_t>(block.width) * block.height) return;
    DropHints(x, y, static_cast<long long>(x) + block.width - 1,
              static_cast<long long>(y) + block.height - 1);
    for (int r = 0; r < block.height; ++r) {
        const long long py = static_cast<long long>(y) + r;
        if (py < 0 || py >= kScreenHeight) continue;
        for (int c = 0; c < block.width; ++c) {
            const long long px = static_cast<long long>(x) + c;
            if (px < 0 || px >= kScreenWidth) continue;
            const std::uint8_t p = block.pixels[static_cast<std::size_t>(r) * block.width + c];
            screen_.pixels[Index(static_cast<int>(px), static_cast<int>(py))] = ColourNumber(p);
        }
    }
}

void Display::TEXTCELL(std::string_view text, int row, int col, int fg, int bg) {
    const long long x = (static_cast<long long>(col) - 1) * 8;
    const long long y = (static_cast<long long>(row) - 1) * font_->height;
    DropHints(x, y, x + 8 * static_cast<long long>(text.size()) - 1, y + font_->height - 1);
    DrawText(screen_, *font_, text, x, y, fg, bg);
}

void Display::TEXTPIXEL(std::string_view text, int x, int y, int fg, int bg) {
    DropHints(x, y, x + 8 * static_cast<long long>(text.size()) - 1,
              static_cast<long long>(y) + font_->height - 1);
    DrawText(screen_, *font_, text, x, y, fg, bg);
}

void Display::MarkKeyHint(char key, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    screen_.hints.push_back({key, x, y, w, h});
}

void Display::DropHints(long long x1, long long y1, long long x2, long long y2) {
    std::erase_if(screen_.hints, [&](const KeyHint& hint) {
        return hint.x <= x2 && x1 <= hint.x + hint.w - 1 && hint.y <= y2 &&
               y1 <= hint.y + hint.h - 1;
    });
}

void Display::TEXTSCREEN(std::string_view text, int row, int col) {
    // The cells follow one another as on the PC's text screen: past column 80
    // the text goes on in the next row.  Cells off the screen are dropped.
    long long cell =
        (static_cast<long long>(row) - 1) * kTextColumns + (static_cast<long long>(col) - 1);
    for (char ch : text) {
        if (cell >= 0 && cell < kTextColumns * kTextRows)
            screen_.text[static_cast<std::size_t>(cell)].character = static_cast<std::uint8_t>(ch);
        ++cell;
    }
}

int Display::SHOWPCX(std::string_view file, int x, int y) {
    const files::ReadResult read =
        files::ReadWhole(dir_ / std::filesystem::path(file), kPcxFileLimit);
    // A file larger than any picture of the screen is damaged, not drawn.
    if (read.status == files::ReadStatus::TooLarge) return -2;
    if (read.status != files::ReadStatus::Ok) return -1;
    return ShowPicture(read.content, x, y);
}

int Display::ShowPicture(std::string_view bytes, int x, int y) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    screen_.hints.clear();
    return DrawPcx(std::span(data, bytes.size()), screen_, x, y);
}

}  // namespace veldoria
