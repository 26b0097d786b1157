// A short notice over the picture a host presents: what a window key did
// ("Scale: integer", "Volume 80") or that the settings file could not be
// read.  It shows for a few seconds and fades; it is drawn over the frame
// the host shows, never into the game's screen, whose pixels the rules read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/settings.h"

namespace veldoria {

class Notice {
  public:
    // How long a notice stands at full strength, then how long it fades.
    static constexpr std::uint64_t kStandMs = 2500;
    static constexpr std::uint64_t kFadeMs = 700;

    // Show this text from nowMs on (in place of any notice showing).
    void Show(std::string text, std::uint64_t nowMs);
    // How strongly it shows at nowMs: 255 standing, down to 0 once gone.
    int Opacity(std::uint64_t nowMs) const;
    // Milliseconds from nowMs until the notice should be drawn again: the
    // end of its standing, then a step of its fade; -1 once it is gone.
    long long NextDrawInMs(std::uint64_t nowMs) const;
    const std::string& text() const { return text_; }
    // Counts every Show, so a host knows to draw the notice's picture anew.
    std::uint64_t serial() const { return serial_; }

  private:
    std::string text_;
    std::uint64_t shownAt_ = 0;
    std::uint64_t serial_ = 0;
};

// What a change of the running settings says in a notice: the scale mode's
// name, the palette, "Volume 80", "Sound off", "Keypad on", "Full screen";
// several changes at once are joined by ", ".  Empty when nothing a player
// sees changed (the window's size).
std::string SettingsNotice(const Settings& before, const Settings& after);

// The notice's picture as colour numbers, width x height row by row: its
// text in the 8 x 14 font in white (15) on black (0), inside a light grey
// (7) frame.  Characters outside 32..126 show as blanks.
struct NoticePicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};
NoticePicture DrawNotice(std::string_view text);

}  // namespace veldoria
