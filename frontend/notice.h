// A short notice over the picture a host presents: what a window key did
// ("Scale: integer", "Volume 80") or that the settings file could not be
// read.  It shows for a few seconds and fades; it is drawn over the frame
// the host shows, never into the game's screen, whose pixels the rules read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/layout.h"
#include "frontend/settings.h"

namespace veldoria {

class Notice {
  public:
    // How long a notice stands at full strength, then how long it fades.
    static constexpr std::uint64_t kStandMs = 2500;
    static constexpr std::uint64_t kFadeMs = 700;

    // Show this text from nowMs on (in place of any notice showing).
    void Show(std::string text, std::uint64_t nowMs);
    // Show this text from nowMs on until another notice takes its place: it
    // neither fades nor goes (a watch's "Paused").  An empty text takes a
    // kept notice away, and leaves any other notice as it is.
    void Keep(std::string text, std::uint64_t nowMs);
    // The host drew the notice at nowMs.  A notice stands from its first
    // drawing, not from its Show: one shown while the window was still
    // opening (the settings file's problem, on a slow machine) would
    // otherwise have faded before the player could see it.
    void Drawn(std::uint64_t nowMs);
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
    bool kept_ = false;   // shown by Keep: it stands until replaced
    bool drawn_ = false;  // drawn since its Show: its standing has begun
};

// What a change of the running settings says in a notice: the scale mode's
// name, the palette, "Volume 80", "Sound off", "Keypad on", "Full screen";
// several changes at once are joined by ", ".  Empty when nothing a player
// sees changed (the window's size).  Without a sound device (audible
// false) a change of the volume or the sound says "No sound device" in
// their place: the player would hear nothing of it.
std::string SettingsNotice(const Settings& before, const Settings& after, bool audible = true);

// What the window says of a settings file it could not take whole: the
// lines it did not understand, by number ("Lines 3 and 7 of the settings
// file were not understood: kept as comments at the next change"), else the
// store's problem and what the game does about it.
std::string SettingsFileNotice(const std::string& problem, const std::vector<int>& badLines,
                               bool damaged);

// The notice's text in lines of at most columns characters, broken at
// blanks (a word longer than a line is cut), none empty.
std::vector<std::string> WrapNotice(std::string_view text, int columns);

// The notice's picture as colour numbers, width x height row by row: its
// text in the 8 x 14 font in white (15) on black (0), in lines of at most
// columns characters (WrapNotice), inside a light grey (7) frame.
// Characters outside 32..126 show as blanks.
struct NoticePicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};
NoticePicture DrawNotice(std::string_view text, int columns = 1000);
// The frame's room around the text, each side, in pixels.
inline constexpr int kNoticePadX = 6, kNoticePadY = 3;

// Where the notice of text goes over the picture (window pixels), drawn in
// steps of k window pixels, wrapped to columns: over the faction panel at
// the picture's top right, which hides no city and none of the game's
// messages; when it is too long for the panel (a small window), across the
// foot of the picture instead.  Never wider than the picture, so its
// letters are never squeezed.
struct NoticePlace {
    int columns = 0, k = 1;
    Rect box;
};
NoticePlace PlaceNotice(const Rect& picture, std::string_view text);

}  // namespace veldoria
