// The game's window: the 640 x 350 picture shown at the 4:3 shape of the
// monitors it was made for, letterboxed, in the chosen scale mode.
#pragma once

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_video.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "frontend/layout.h"
#include "frontend/rgba_image.h"
#include "platform/screen.h"

namespace veldoria::desktop {

// One frame of colour numbers, as ComposeFrame gives it.
using Frame = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

class Video {
  public:
    // Opens the window (resizable, HiDPI-aware, vsync) at its starting size
    // for the desktop (see StartingWindowSize).  Throws std::runtime_error
    // when no window or renderer can be made.
    Video(ScaleMode mode, bool fullscreen);
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Take a new frame; false (and nothing uploaded) when it equals the one
    // shown.
    bool Upload(const Frame& frame);
    // Draw the current frame into the window and show it.
    void Render();
    // Show a picture of the front end's own (RGBA, best the output's size)
    // over the whole window instead of the game's, which stays as it was
    // uploaded for the next Render; drawOnTop is drawn over it.
    void RenderImage(const RgbaImage& image);
    // Desktop full screen on or off.  The picture is laid out afresh from
    // the size the window then has.
    void ToggleFullscreen();
    // Give the window the size kept in the settings, within the desktop's
    // usable area (see KeptWindowSize), centred; the size it got.
    Size OpenAtKeptSize(int w, int h);
    // The renderer lost its textures: make them again.
    void Recreate();
    // Scale the picture this way from the next Render on.
    void SetScaleMode(ScaleMode mode) { mode_ = mode; }
    // Show the colour numbers in these colours (0xRRGGBB) from now on.
    void SetPalette(const std::array<std::uint32_t, 16>& colours);
    const std::array<std::uint32_t, 16>& palette() const { return palette_; }

    const Frame& frame() const { return *frame_; }
    // Where the picture goes in an output of w x h pixels (default: all of
    // it), and what is drawn over the window after the picture.
    std::function<Rect(int w, int h)> pictureArea;
    std::function<void(SDL_Renderer* renderer, const Rect& picture)> drawOver;
    // Drawn last, over everything (the window's notices).
    std::function<void(SDL_Renderer* renderer, const Rect& picture)> drawOnTop;
    // The scale mode the picture is drawn in at the window's size now: the
    // one asked for, or sharp where integer scales do not fit.
    ScaleMode ShownMode() const;
    // The picture's rectangle in the output at the last Render.
    const Rect& pictureRect() const { return pictureRect_; }
    // The size of the window's drawable area in pixels.
    void OutputSize(int& w, int& h) const;
    SDL_Window* window() const { return window_; }

  private:
    void SetFullscreen(bool on);
    void CreateTextures();
    void ConvertFrame();
    // The intermediate picture for the sharp mode at the scales given; false
    // when the renderer cannot draw into textures.
    bool EnsureSharp(const Scales& scales);

    ScaleMode mode_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;  // 640 x 350, nearest-neighbour
    SDL_Texture* sharp_ = nullptr;    // whole-number enlargement, smoothed to the window
    SDL_Texture* image_ = nullptr;    // RenderImage's picture
    int imageW_ = 0, imageH_ = 0;
    Scales sharpScales_{0, 0};
    int maxTexture_ = 4096;
    bool targets_ = false;
    std::unique_ptr<Frame> frame_;
    std::array<std::uint32_t, 16> palette_ = kEgaPalette;
    bool hasFrame_ = false;
    // A window manager sizes the window for full screen; without one the
    // window covers its display itself, and goes back to windowed_.
    bool managed_ = true;
    bool fullscreen_ = false;
    SDL_Rect windowed_{0, 0, 0, 0};
    bool fallbackTold_ = false;  // integer mode's fallback told on stderr
    Rect pictureRect_;
};

}  // namespace veldoria::desktop
