#include "frontend/sdl/video.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/icon.h"
#include "frontend/sdl/window_manager.h"
#include "frontend/settings.h"

namespace veldoria::desktop {

namespace {

// The window's first size, from the desktop's usable area.
Size StartingSize() {
    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 1024};
    return StartingWindowSize(usable.w, usable.h);
}

void SetWindowIcon(SDL_Window* window) {
    constexpr int kSize = 64;
    std::vector<std::uint32_t> pixels = DrawIcon(kSize);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32,
                                                           kSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

Video::Video(ScaleMode mode, bool fullscreen) : mode_(mode), frame_(std::make_unique<Frame>()) {
    const Size size = StartingSize();
    // Made hidden, and shown once it is ready (see below).
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Veldoria", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                               size.h, flags);
    if (window_ == nullptr) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    // The least size the settings file accepts, so the size kept is the
    // size the window had.
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    SetWindowIcon(window_);
    renderer_ = SDL_CreateRenderer(
        window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        const int limit = std::min(info.max_texture_width, info.max_texture_height);
        if (limit > 0) maxTexture_ = limit;
    }
    targets_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    CreateTextures();
    // Only now, as the renderer may have made the window anew: with a window
    // manager full screen is set up before the window is seen, without one
    // once it is there (a window not yet shown is placed anew when it is).
    managed_ = WindowManagerRuns(window_);
    if (fullscreen && managed_) SetFullscreen(true);
    SDL_ShowWindow(window_);
    if (fullscreen && !managed_) SetFullscreen(true);
}

Video::~Video() {
    if (image_ != nullptr) SDL_DestroyTexture(image_);
    if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
    if (picture_ != nullptr) SDL_DestroyTexture(picture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void Video::CreateTextures() {
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (picture_ == nullptr) {
        throw std::runtime_error(std::string("no texture: ") + SDL_GetError());
    }
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    if (hasFrame_) ConvertFrame();
}

void Video::Recreate() {
    if (image_ != nullptr) SDL_DestroyTexture(image_);
    image_ = nullptr;
    imageW_ = imageH_ = 0;
    if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
    if (picture_ != nullptr) SDL_DestroyTexture(picture_);
    sharp_ = nullptr;
    picture_ = nullptr;
    sharpScales_ = {0, 0};
    CreateTextures();
}

void Video::SetPalette(const std::array<std::uint32_t, 16>& colours) {
    if (colours == palette_) return;
    palette_ = colours;
    if (hasFrame_) ConvertFrame();
}

bool Video::Upload(const Frame& frame) {
    if (hasFrame_ && frame == *frame_) return false;
    *frame_ = frame;
    hasFrame_ = true;
    ConvertFrame();
    return true;
}

void Video::ConvertFrame() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < kScreenHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * pitch);
        const std::uint8_t* source = frame_->data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
        for (int x = 0; x < kScreenWidth; ++x) row[x] = 0xFF000000U | palette_[source[x] & 15];
    }
    SDL_UnlockTexture(picture_);
}

bool Video::EnsureSharp(const Scales& scales) {
    if (!targets_) return false;
    if (sharp_ != nullptr && scales == sharpScales_) return true;
    if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               kScreenWidth * scales.x, kScreenHeight * scales.y);
    if (sharp_ == nullptr) {
        sharpScales_ = {0, 0};
        return false;
    }
    SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
    sharpScales_ = scales;
    return true;
}

void Video::OutputSize(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
}

void Video::Render() {
    int w = 0, h = 0;
    OutputSize(w, h);
    // The picture's area: the whole output, less the keypad's place.
    const Rect area = pictureArea ? pictureArea(w, h) : Rect{0, 0, w, h};
    Placement place = PlacePicture(mode_, area.w, area.h);
    if (place.mode != mode_ && !fallbackTold_) {
        std::cerr << "veldoria: the window is too small for whole-number scales close to 4:3"
                     " (they need 1280 x 1050); the picture is drawn sharp instead\n";
        fallbackTold_ = true;
    }
    place.rect.x += area.x;
    place.rect.y += area.y;
    pictureRect_ = place.rect;
    const Rect& r = place.rect;
    const SDL_Rect target{r.x, r.y, r.w, r.h};
    SDL_Texture* source = picture_;
    if (place.mode == ScaleMode::Sharp && hasFrame_ && EnsureSharp(PrescaleFor(r, maxTexture_))) {
        // Whole-number enlargement first, so the smooth step to the window
        // only blends the rows and columns where two pixels meet.
        SDL_SetRenderTarget(renderer_, sharp_);
        SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        source = sharp_;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (hasFrame_) SDL_RenderCopy(renderer_, source, nullptr, &target);
    if (drawOver) drawOver(renderer_, r);
    if (drawOnTop) drawOnTop(renderer_, r);
    SDL_RenderPresent(renderer_);
}

ScaleMode Video::ShownMode() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    const Rect area = pictureArea ? pictureArea(w, h) : Rect{0, 0, w, h};
    return PlacePicture(mode_, area.w, area.h).mode;
}

Size Video::OpenAtKeptSize(int w, int h) {
    // A kept size larger than this desktop (a file from a larger screen, or
    // written by hand) would open a window nobody can see whole, with a
    // picture as large as the file asks.
    SDL_Rect usable{0, 0, w, h};
    const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayUsableBounds(index, &usable) != 0) usable = {0, 0, w, h};
    const Size size = KeptWindowSize(w, h, usable.w, usable.h);
    SDL_SetWindowSize(window_, size.w, size.h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return size;
}

void Video::RenderImage(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return;
    if (image_ == nullptr || imageW_ != image.width || imageH_ != image.height) {
        if (image_ != nullptr) SDL_DestroyTexture(image_);
        image_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                   image.width, image.height);
        imageW_ = image.width;
        imageH_ = image.height;
        if (image_ == nullptr) return;
        SDL_SetTextureScaleMode(image_, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(image_, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, image_, nullptr, nullptr);
    // The window's notices show over the front end's picture too, placed
    // as over a picture that fills the window.
    if (drawOnTop) {
        int w = 0, h = 0;
        OutputSize(w, h);
        drawOnTop(renderer_, Rect{0, 0, w, h});
    }
    SDL_RenderPresent(renderer_);
}

void Video::ToggleFullscreen() {
    // A window manager may change full screen itself: ask the window.
    const bool on =
        managed_ ? (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0 : fullscreen_;
    SetFullscreen(!on);
}

void Video::SetFullscreen(bool on) {
    if (managed_) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (on) {
        // Nobody would resize the window (SDL would only think it had the
        // display's size), so it becomes a borderless window that covers
        // the display: the same desktop full screen, made by hand.
        SDL_Rect display{};
        const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetDisplayBounds(index, &display) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullscreen_ = on;
    SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
}

}  // namespace veldoria::desktop
