// The chronicle's view in the window: drawn over the whole window instead of
// the game's picture while it is open, with every click, touch, gamepad
// button and key its own but the window's (full screen and the settings,
// which work as in play).  F12 saves the chart as a PNG and S the record as
// CSV, beside the screenshots, each with a notice naming the file.
#pragma once

#include <SDL2/SDL_events.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "frontend/chronicle_control.h"
#include "frontend/chronicle_view.h"
#include "frontend/sdl/video.h"

namespace veldoria::desktop {

class ChronicleWindow {
  public:
    // Saved charts and records go into saveDir.
    ChronicleWindow(Video& video, std::filesystem::path saveDir);

    // Open on the record as it stands (the view is built by makeView the
    // first time: the island map is read only when the view is first seen).
    void Open(Chronicle record);
    bool open() const { return control_.open(); }
    // Every event while the view is open; false when it is closed.
    bool Handle(const SDL_Event& event);
    // Real time passed while open (the turns play on); draws when changed.
    void Pass(double seconds);
    // Draw the view into the window now.
    void Render();
    // Show the view as last drawn again (what is drawn over it changed:
    // a notice fades).
    void Present();
    // Open on the record and run the window for the view alone until it is
    // closed (or the window is): the end of a watched recording.
    void ShowUntilClosed(Chronicle record);

    // Builds the view from the island map and the cities' areas.
    std::function<ChronicleView()> makeView;
    // Told of what was saved ("chart saved as ..."), for the console.
    std::function<void(const std::string& message)> onSaved;
    // The window's notice over the view: what was saved, by its file's name.
    std::function<void(std::string text)> notify;
    // The window's own keys while the view is open, as they work in play
    // (the settings keys, full screen): true when the key was one.  Without
    // it, F11 and Alt+Enter still toggle full screen.
    std::function<bool(const SDL_KeyboardEvent& key)> windowKey;

  private:
    void Obey(ChronicleControl::Order order);
    std::filesystem::path NextPath(const std::string& extension) const;
    bool Point(int x, int y, bool down);
    bool WindowKey(const SDL_KeyboardEvent& key);
    void Draw();

    Video& video_;
    std::filesystem::path saveDir_;
    Chronicle record_;
    ChronicleControl control_;
    std::optional<ChronicleView> view_;
    RgbaImage image_;
    ChronicleLayout layout_;
    bool dirty_ = true;
};

}  // namespace veldoria::desktop
