/*
 * Times one notice, words it, and works out its picture and its place. Timing depends only on the
 * clock values passed in: Show and Keep set a start, the first Drawn may move it later, and
 * opacity and the next redraw follow from the age. Drawing and placing wrap the text by the same
 * routine, so a host places first and then draws with the columns chosen there; with other columns
 * the picture and its box could differ in size.
 */
#include "frontend/notice.h"

#include <algorithm>
#include <utility>

#include "platform/font.h"

namespace veldoria {

namespace {

constexpr int kPadX = kNoticePadX, kPadY = kNoticePadY;
constexpr std::uint8_t kText = 15, kBox = 0, kFrame = 7;

}  // namespace

// Starts afresh even for the same text: clearing kept_ ends a kept notice, and clearing drawn_
// lets the next Drawn restart the clock.
void Notice::Show(std::string text, std::uint64_t nowMs) {
    text_ = std::move(text);
    shownAt_ = nowMs;
    kept_ = false;
    drawn_ = false;
    ++serial_;
}

// Without the drawn_ test each frame would push the start on and the notice would never fade.
// Shown at 1000 and first drawn at 4000, it stands until 6500.
void Notice::Drawn(std::uint64_t nowMs) {
    if (drawn_ || text_.empty()) return;
    drawn_ = true;
    if (nowMs > shownAt_) shownAt_ = nowMs;
}

void Notice::Keep(std::string text, std::uint64_t nowMs) {
    if (text.empty() && !kept_) return;
    Show(std::move(text), nowMs);
    // Set after Show, which clears it, and read from text_ because text has been moved from.
    kept_ = !text_.empty();
}

int Notice::Opacity(std::uint64_t nowMs) const {
    // The test against shownAt_ comes before the subtraction below, which is unsigned and would
    // wrap to a huge age.
    if (text_.empty() || nowMs < shownAt_) return 0;
    if (kept_) return 255;
    const std::uint64_t age = nowMs - shownAt_;
    if (age < kStandMs) return 255;
    if (age >= kStandMs + kFadeMs) return 0;
    // Multiplies before dividing, or the integer division would give 0 for nearly the whole fade.
    // At age 2850, 255 * 350 / 700 gives 127.
    return static_cast<int>(255 * (kStandMs + kFadeMs - age) / kFadeMs);
}

std::string SettingsNotice(const Settings& before, const Settings& after, bool audible) {
    std::string text;
    const auto say = [&](const std::string& part) {
        if (!text.empty()) text += ", ";
        text += part;
    };
    if (before.scale != after.scale) say("Scale: " + std::string(ScaleModeName(after.scale)));
    if (before.palette != after.palette)
        say(after.palette == "accessible" ? "Accessible colours" : "Standard colours");
    // One message stands for both sound settings, so changing volume and mute together says it
    // once.
    if (!audible && (before.volume != after.volume || before.mute != after.mute)) {
        say("No sound device");
    } else {
        if (before.volume != after.volume) say("Volume " + std::to_string(after.volume));
        if (before.mute != after.mute) say(after.mute ? "Sound off" : "Sound on");
    }
    if (before.keypad != after.keypad) say("Keypad " + std::string(KeypadModeName(after.keypad)));
    if (before.fullscreen != after.fullscreen) say(after.fullscreen ? "Full screen" : "Window");
    return text;
}

long long Notice::NextDrawInMs(std::uint64_t nowMs) const {
    // A kept notice gives -1 as well, since time does not change its look. At age 2000 a passing
    // one gives 500.
    if (Opacity(nowMs) == 0 || kept_) return -1;
    constexpr long long kFadeStepMs = 40;
    const std::uint64_t age = nowMs - shownAt_;
    if (age < kStandMs) return static_cast<long long>(kStandMs - age);
    return kFadeStepMs;
}

std::string SettingsFileNotice(const std::string& problem, const std::vector<int>& badLines,
                               bool damaged) {
    // Any bad line takes precedence: problem and damaged then have no effect on the text.
    if (badLines.empty())
        return problem +
               (damaged ? ": the defaults are used" : ": kept as a comment at the next change");
    // The first few by number: a file of many bad lines is no list to read.
    constexpr std::size_t kNamed = 5;
    const std::size_t named = std::min(badLines.size(), kNamed);
    std::string text = badLines.size() == 1 ? "Line " : "Lines ";
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) text += i + 1 == named && badLines.size() <= kNamed ? " and " : ", ";
        text += std::to_string(badLines[i]);
    }
    if (badLines.size() > kNamed)
        text += " and " + std::to_string(badLines.size() - kNamed) + " more";
    return text + (badLines.size() == 1
                       ? " of the settings file was not understood: kept as a comment at the next "
                         "change"
                       : " of the settings file were not understood: kept as comments at the next "
                         "change");
}

std::vector<std::string> WrapNotice(std::string_view text, int columns) {
    const std::size_t width = static_cast<std::size_t>(std::max(1, columns));
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(at, end - at);
        at = end;
        // Each pass places the word, ends the line, or cuts a line's width off the word, so the
        // loop ends. A word that does not fit is tried again on an empty line.
        while (!word.empty()) {
            // The 1 is the blank before the word; the min keeps the unsigned subtraction from
            // wrapping on a full line. In 9 columns "Sound" leaves room for 3, so "off" just fits.
            const std::size_t room =
                line.empty() ? width : width - std::min(width, line.size() + 1);
            if (word.size() <= room) {
                if (!line.empty()) line += ' ';
                line += word;
                word = {};
            } else if (!line.empty()) {
                lines.push_back(std::move(line));
                line.clear();
            } else {
                // A word longer than a whole line: cut.
                lines.emplace_back(word.substr(0, width));
                word.remove_prefix(width);
            }
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

NoticePicture DrawNotice(std::string_view text, int columns) {
    const Font& font = Font14();
    const std::vector<std::string> lines = WrapNotice(text, columns);
    std::size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    NoticePicture p;
    p.width = 8 * static_cast<int>(longest) + 2 * kPadX;
    // An empty text still gets one line's height.
    p.height = font.height * static_cast<int>(std::max<std::size_t>(1, lines.size())) + 2 * kPadY;
    p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, kBox);
    for (int x = 0; x < p.width; ++x) {
        p.pixels[static_cast<std::size_t>(x)] = kFrame;
        p.pixels[static_cast<std::size_t>(p.height - 1) * p.width + x] = kFrame;
    }
    for (int y = 0; y < p.height; ++y) {
        p.pixels[static_cast<std::size_t>(y) * p.width] = kFrame;
        p.pixels[static_cast<std::size_t>(y) * p.width + p.width - 1] = kFrame;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Unsigned, so bytes above 127 do not turn negative. Each byte takes one cell, as the
            // width counts them.
            auto ch = static_cast<unsigned char>(line[i]);
            if (ch < 32 || ch > 126) ch = ' ';
            const auto glyph = font.Glyph(ch);
            for (int row = 0; row < font.height; ++row) {
                for (int bit = 0; bit < 8; ++bit) {
                    // The top bit of a glyph row is its leftmost pixel.
                    if ((glyph[row] & (0x80 >> bit)) == 0) continue;
                    const int x = kPadX + 8 * static_cast<int>(i) + bit;
                    const int y = kPadY + font.height * static_cast<int>(n) + row;
                    p.pixels[static_cast<std::size_t>(y) * p.width + x] = kText;
                }
            }
        }
    }
    return p;
}

NoticePlace PlaceNotice(const Rect& picture, std::string_view text) {
    NoticePlace place;
    // Whole-pixel steps, no larger than the picture's own scale: the
    // notice's 14-pixel font is then about twice the game's text.
    const int k = std::max(1, picture.w / 640);
    place.k = k;
    // Repeats the size sums of DrawNotice, times k; a change to the font or padding there must be
    // matched here.
    const auto size = [&](int columns) {
        std::size_t longest = 0;
        const std::vector<std::string> lines = WrapNotice(text, columns);
        for (const std::string& line : lines) longest = std::max(longest, line.size());
        return Size{
            (8 * static_cast<int>(longest) + 2 * kNoticePadX) * k,
            (14 * static_cast<int>(std::max<std::size_t>(1, lines.size())) + 2 * kNoticePadY) * k};
    };
    // The faction panel and its legend: x 472..639, y 0..109 of the game's
    // 640 x 350 screen, within a small margin.
    const int panelW = picture.w * 166 / 640, panelH = picture.h * 108 / 350;
    const int margin = std::max(2, picture.w / 320);
    // Dividing by k counts in the notice's own pixels: a picture 1280 wide has k 2 and a panel of
    // 332, so (166 - 12) / 8 gives 19 columns.
    place.columns = std::max(9, (panelW / k - 2 * kNoticePadX) / 8);
    Size s = size(place.columns);
    if (s.h <= panelH && s.w <= picture.w) {
        place.box = {picture.x + std::max(0, picture.w - s.w - margin), picture.y + margin, s.w,
                     s.h};
        return place;
    }
    // The 16 leaves 8 notice pixels free on each side: at 1280 wide, (640 - 28) / 8 gives 76
    // columns.
    place.columns = std::max(1, (picture.w / k - 2 * kNoticePadX - 16) / 8);
    s = size(place.columns);
    place.box = {picture.x + std::max(0, (picture.w - s.w) / 2),
                 picture.y + std::max(0, picture.h - s.h - 8 * k), std::min(s.w, picture.w), s.h};
    return place;
}

}  // namespace veldoria
