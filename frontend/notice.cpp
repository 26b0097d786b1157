/*
 * Holds a short message that stands at full strength, then fades out, and draws it as a framed
 * line of text. Show starts the clock; Opacity and NextDrawInMs work out the rest from the time
 * passed in, so no timer runs here and callers must use the same millisecond clock throughout.
 * SettingsNotice builds the wording from two sets of settings, and DrawNotice makes the pixels
 * without regard to the fade.
 */
#include "frontend/notice.h"

#include <utility>

#include "platform/font.h"

namespace veldoria {

namespace {

constexpr int kPadX = 6, kPadY = 3;
constexpr std::uint8_t kText = 15, kBox = 0, kFrame = 7;

}  // namespace

void Notice::Show(std::string text, std::uint64_t nowMs) {
    text_ = std::move(text);
    shownAt_ = nowMs;
    // Counts up even when the text is the same as before, so a repeated message still has a new
    // number.
    ++serial_;
}

int Notice::Opacity(std::uint64_t nowMs) const {
    // A time before shownAt_ must stop here, since the unsigned subtraction below would wrap to a
    // huge age.
    if (text_.empty() || nowMs < shownAt_) return 0;
    const std::uint64_t age = nowMs - shownAt_;
    if (age < kStandMs) return 255;
    if (age >= kStandMs + kFadeMs) return 0;
    // Falls in a straight line from 255; halfway through the fade it is 127.
    return static_cast<int>(255 * (kStandMs + kFadeMs - age) / kFadeMs);
}

// Lists only what changed, in a fixed order: a new volume of 6 together with muting reads "Volume
// 6, Sound off". With none of these settings changed the text is empty, which Opacity treats as
// nothing to show.
std::string SettingsNotice(const Settings& before, const Settings& after) {
    std::string text;
    const auto say = [&](const std::string& part) {
        if (!text.empty()) text += ", ";
        text += part;
    };
    if (before.scale != after.scale) say("Scale: " + std::string(ScaleModeName(after.scale)));
    if (before.palette != after.palette)
        say(after.palette == "accessible" ? "Accessible colours" : "Standard colours");
    if (before.volume != after.volume) say("Volume " + std::to_string(after.volume));
    if (before.mute != after.mute) say(after.mute ? "Sound off" : "Sound on");
    if (before.keypad != after.keypad) say("Keypad " + std::string(KeypadModeName(after.keypad)));
    if (before.fullscreen != after.fullscreen) say(after.fullscreen ? "Full screen" : "Window");
    return text;
}

long long Notice::NextDrawInMs(std::uint64_t nowMs) const {
    if (Opacity(nowMs) == 0) return -1;
    constexpr long long kFadeStepMs = 40;
    const std::uint64_t age = nowMs - shownAt_;
    // While the notice stands its look does not change, so the wait runs right up to the start of
    // the fade; after that it is redrawn in short steps.
    if (age < kStandMs) return static_cast<long long>(kStandMs - age);
    return kFadeStepMs;
}

NoticePicture DrawNotice(std::string_view text) {
    const Font& font = Font14();
    NoticePicture p;
    // Allows 8 pixels for each byte plus the padding: "Volume 6" is 64 + 12 = 76 wide.
    p.width = 8 * static_cast<int>(text.size()) + 2 * kPadX;
    p.height = font.height + 2 * kPadY;
    p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, kBox);
    for (int x = 0; x < p.width; ++x) {
        p.pixels[static_cast<std::size_t>(x)] = kFrame;
        p.pixels[static_cast<std::size_t>(p.height - 1) * p.width + x] = kFrame;
    }
    for (int y = 0; y < p.height; ++y) {
        p.pixels[static_cast<std::size_t>(y) * p.width] = kFrame;
        p.pixels[static_cast<std::size_t>(y) * p.width + p.width - 1] = kFrame;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto ch = static_cast<unsigned char>(text[i]);
        // Bytes outside printable ASCII become blanks but keep their 8 pixels, so the text still
        // matches the width worked out above.
        if (ch < 32 || ch > 126) ch = ' ';
        const auto glyph = font.Glyph(ch);
        for (int row = 0; row < font.height; ++row) {
            for (int bit = 0; bit < 8; ++bit) {
                if ((glyph[row] & (0x80 >> bit)) == 0) continue;
                const int x = kPadX + 8 * static_cast<int>(i) + bit, y = kPadY + row;
                p.pixels[static_cast<std::size_t>(y) * p.width + x] = kText;
            }
        }
    }
    return p;
}

}  // namespace veldoria
