/*
 * Draws the window's notice as one texture stretched over the picture. Draw asks the notice for
 * its strength and the layout for its place, and rebuilds the texture only when the text or its
 * wrapping changed. Fading costs no rebuild, since it is only the texture's alpha.
 */
#include "frontend/sdl/notice_view.h"

#include <SDL2/SDL.h>

#include <utility>
#include <vector>

#include "platform/screen.h"

namespace veldoria::desktop {

NoticeView::~NoticeView() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

void NoticeView::Show(std::string text, std::uint64_t nowMs) {
    if (text.empty()) return;
    notice_.Show(std::move(text), nowMs);
}

void NoticeView::Forget() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    drawn_ = 0;
}

void NoticeView::Draw(SDL_Renderer* renderer, const Rect& picture, std::uint64_t nowMs) {
    // Told to the notice before its opacity is read, and only when there is a picture to draw on.
    if (picture.w > 0 && picture.h > 0) notice_.Drawn(nowMs);
    const int opacity = notice_.Opacity(nowMs);
    // Stored even when nothing is drawn below, so that Changed stops reporting a notice that has
    // faded to 0.
    opacity_ = opacity;
    if (opacity <= 0 || picture.w <= 0 || picture.h <= 0) return;
    const NoticePlace place = PlaceNotice(picture, notice_.text());
    if (texture_ == nullptr || drawn_ != notice_.serial() || columns_ != place.columns) {
        Forget();
        const NoticePicture p = DrawNotice(notice_.text(), place.columns);
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     p.width, p.height);
        if (texture_ == nullptr) return;
        std::vector<std::uint32_t> argb(p.pixels.size());
        // Always the standard colours: the notice is the window's, not the game's.
        for (std::size_t i = 0; i < argb.size(); ++i)
            argb[i] = 0xFF000000U | kEgaPalette[p.pixels[i] & 15];
        SDL_UpdateTexture(texture_, nullptr, argb.data(), p.width * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        // Set only once a texture exists: after a failed creation the next Draw tries again.
        drawn_ = notice_.serial();
        columns_ = place.columns;
    }
    const SDL_Rect target{place.box.x, place.box.y, place.box.w, place.box.h};
    SDL_SetTextureAlphaMod(texture_, static_cast<Uint8>(opacity));
    SDL_RenderCopy(renderer, texture_, nullptr, &target);
}

}  // namespace veldoria::desktop
