// The page's settings (scale, palette, volume, sound, keypad, gamepad):
// this run's (those kept, with the page address's options over them), told
// to the page whenever they change, and kept in the settings file of the
// game's directory in the browser's storage.  The page changes them through
// veldoria_web_change, which returns at once; the file is written at the
// game's next wake (Service), as writing it may yield.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "frontend/kept_settings.h"
#include "frontend/settings.h"

namespace veldoria::web {

class PageSettings {
  public:
    // kept: this run's settings and what the settings file keeps.
    explicit PageSettings(KeptSettings& kept);
    ~PageSettings();
    PageSettings(const PageSettings&) = delete;
    PageSettings& operator=(const PageSettings&) = delete;

    // One setting changed, as a line of the settings file would have it;
    // false (and nothing changed) for a key or value the file would refuse.
    bool Change(const std::string& key, const std::string& value);
    // The game is awake between two yields: keep changed settings.
    void Service();
    const Settings& settings() const { return kept_.run(); }
    // The colour of each colour number in the palette chosen.
    const std::array<std::uint32_t, 16>& colours() const { return colours_; }
    // Called to draw the frame again, when the palette changes.
    std::function<void()> redraw;
    // Called once a change is told to the page (the picture's scale and the
    // keypad may go elsewhere).
    std::function<void()> changed;

  private:
    void TellPage() const;

    KeptSettings& kept_;
    std::array<std::uint32_t, 16> colours_{};
};

}  // namespace veldoria::web
