// The window's notice drawn over the picture it shows: what a window key
// did, or that the settings file could not be read.  Never part of the
// game's screen.
#pragma once

#include <SDL2/SDL_render.h>

#include <cstdint>
#include <string>
#include <utility>

#include "frontend/layout.h"
#include "frontend/notice.h"

namespace veldoria::desktop {

class NoticeView {
  public:
    NoticeView() = default;
    ~NoticeView();
    NoticeView(const NoticeView&) = delete;
    NoticeView& operator=(const NoticeView&) = delete;

    // Show this text from nowMs on; an empty text shows nothing.
    void Show(std::string text, std::uint64_t nowMs);
    // Show this text until another takes its place; an empty text takes it
    // away (see Notice::Keep).
    void Keep(std::string text, std::uint64_t nowMs) { notice_.Keep(std::move(text), nowMs); }
    // Whether the notice still shows at nowMs (the window must be drawn
    // again while it fades).
    bool Showing(std::uint64_t nowMs) const { return notice_.Opacity(nowMs) > 0; }
    // When to draw it again (see Notice::NextDrawInMs), and whether its look
    // changed since it was last drawn.
    long long NextDrawInMs(std::uint64_t nowMs) const { return notice_.NextDrawInMs(nowMs); }
    bool Changed(std::uint64_t nowMs) const {
        return notice_.serial() != drawn_ || notice_.Opacity(nowMs) != opacity_;
    }
    // Draw it over the picture's rectangle, at its strength at nowMs.
    void Draw(SDL_Renderer* renderer, const Rect& picture, std::uint64_t nowMs);
    // The renderer lost its textures.
    void Forget();
    const std::string& text() const { return notice_.text(); }

  private:
    Notice notice_;
    SDL_Texture* texture_ = nullptr;
    std::uint64_t drawn_ = 0;  // the notice's serial in the texture
    int columns_ = 0;          // the width the texture's text is wrapped to
    int opacity_ = 0;          // as last drawn
};

}  // namespace veldoria::desktop
