// The web page's ways to play without a keyboard and to see the map
// clearly, the page's half of what the desktop's Comfort does: a click or
// tap on a city or a key hint, the city under the pointer named in the line
// under the picture with its neighbours outlined, the keypad lit for the
// prompt, and the settings (scale, palette, volume, sound, keypad, gamepad)
// kept in the settings file of the game's directory in the browser's storage.
//
// The page reaches it through the functions exported in comfort.cpp, which
// return at once; the game reaches it through the web host at its waits.
// It produces keys for the keyboard buffer and changes only how the picture
// is shown: the game's screen is never touched.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/city_guide.h"
#include "frontend/layout.h"
#include "frontend/settings.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace veldoria::web {

class Comfort {
  public:
    // makeGuide: the cities as the pointer needs them, called at the first
    // click or pointing (working out the cities' areas would delay the first
    // picture); saved: what the settings file holds; run: this run's
    // settings (saved, with the page address's options over it).
    Comfort(std::function<CityGuide()> makeGuide, SettingsStore& store, Settings saved,
            Settings run);
    ~Comfort();
    Comfort(const Comfort&) = delete;
    Comfort& operator=(const Comfort&) = delete;

    // From the host, at the game's waits and frames.
    void Waiting(const KeyWait& wait);
    void Hints(const std::vector<KeyHint>& hints);
    // A new frame reached the canvas: the city line follows the game.
    void Shown();
    // The game is awake between two yields: keep changed settings (writing
    // the file may itself yield, which only the game may do).
    void Service();
    // The colour of each colour number in the palette chosen.
    const std::array<std::uint32_t, 16>& colours() const { return colours_; }
    // Called to draw the frame again, when the palette changes.
    std::function<void()> redraw;

    // From the page.
    // The keys for a click or tap at picture point (x, y).
    std::vector<KeyEvent> Click(int x, int y);
    // The pointer is over picture point (x, y) (off the picture: none); the
    // city there, 0 for none.
    int Point(int x, int y);
    // One setting changed, as a line of the settings file would have it;
    // false (and nothing changed) for a key or value the file would refuse.
    bool Change(const std::string& key, const std::string& value);
    // Where the picture goes in an output of w x h pixels now.
    Placement Place(int w, int h) const { return PlacePicture(run_.scale, w, h); }
    const Settings& settings() const { return run_; }

  private:
    const CityGuide& guide();
    void Describe();
    void TellPage() const;

    std::function<CityGuide()> makeGuide_;
    std::optional<CityGuide> guide_;
    SettingsStore& store_;
    Settings saved_;
    Settings run_;
    bool saveWanted_ = false;
    std::array<std::uint32_t, 16> colours_{};
    KeyWait wait_;
    std::vector<KeyHint> hints_;
    int hovered_ = 0;
    std::string line_;
};

}  // namespace veldoria::web
