/*
 * Joins SDL's events to a shared pointer model and draws what that model shows over the game's
 * picture. Handle offers an event to the gamepad first, then sorts keys, motion and clicks. Keys
 * the model gives back go out through press, and Changed then collects what the model altered into
 * dirty flags and the window title. Drawing happens later, inside the video's own render, through
 * hooks set in the constructor. The two textures are made at first need and refilled only when
 * their flag is set.
 */
#include "frontend/sdl/pointer_play.h"

#include <SDL2/SDL.h>

#include <cstdint>

#include "frontend/sdl/keys.h"

namespace veldoria::desktop {

PointerPlay::PointerPlay(Video& video, SettingsKeys& settings, std::function<CityGuide()> makeGuide)
    : video_(video),
      settings_(settings),
      model_(
          std::move(makeGuide), [&settings] { return settings.settings().keypad; },
          [&settings](KeypadMode mode) {
              settings.Change([mode](Settings& st) { st.keypad = mode; });
          }) {
    // SdlHost's constructor sets these events to be ignored, so this object has to be built after
    // the host, or the mouse would stay silent.
    SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
    SDL_EventState(SDL_MOUSEBUTTONDOWN, SDL_ENABLE);
    // The keypad's colours follow the palette.
    settings_.onApplied = [this] { padDirty_ = true; };
    video_.drawOver = [this](SDL_Renderer* renderer, const Rect& picture) {
        DrawOver(renderer, picture);
    };
    video_.pictureArea = [this](int w, int h) {
        const Rect area = model_.PlaceInWindow(w, h);
        // The texture was made at the old layout's size, so a switch between tall and not tall
        // drops it; DrawKeypadOver then makes one that fits.
        if (padTall_ != model_.keypadLayout().tall && pad_ != nullptr) {
            SDL_DestroyTexture(pad_);
            pad_ = nullptr;
        }
        padTall_ = model_.keypadLayout().tall;
        return area;
    };
}

// The hooks capture this, and the video and settings are only referenced, so they must be cleared
// before this object goes, or a later render would call into a dead one.
PointerPlay::~PointerPlay() {
    settings_.onApplied = nullptr;
    video_.drawOver = nullptr;
    video_.pictureArea = nullptr;
    if (overlay_ != nullptr) SDL_DestroyTexture(overlay_);
    if (pad_ != nullptr) SDL_DestroyTexture(pad_);
}

bool PointerPlay::Waiting(const KeyWait& wait) {
    if (!model_.Waiting(wait)) return false;
    Changed();
    return model_.keypadShown();
}

// TakeChanges is asked once and its answer is spread here, so each path that may alter the model
// ends with this call. The result is true for any change, not only the two handled by name.
bool PointerPlay::Changed() {
    const unsigned changes = model_.TakeChanges();
    if (changes & PointerModel::kLine) {
        overlayDirty_ = true;
        ShowTitle();
    }
    if (changes & PointerModel::kKeypad) padDirty_ = true;
    return changes != 0;
}

void PointerPlay::Press(const std::vector<KeyEvent>& keys) {
    if (!press) return;
    for (const KeyEvent& key : keys) press(key);
}

void PointerPlay::PlaceNow() {
    int w = 0, h = 0;
    video_.OutputSize(w, h);
    // Called for its effect on the model, which works out the keypad's place for this window size;
    // the returned area is not needed here.
    if (video_.pictureArea) video_.pictureArea(w, h);
    model_.SetPicture(video_.pictureRect());
}

bool PointerPlay::Handle(const SDL_Event& event) {
    Gamepad::Action action = Gamepad::Action::None;
    if (gamepad_.Handle(event, action)) {
        PlaceNow();
        Press(model_.Act(action));
        Changed();
        return true;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
            return WindowKey(event.key);
        case SDL_MOUSEMOTION: {
            double ox = 0, oy = 0;
            OutputPoint(event.motion.x, event.motion.y, ox, oy);
            model_.SetPicture(video_.pictureRect());
            model_.Point(ox, oy);
            // Drawn again only when what the pointer names changed.
            return Changed();
        }
        case SDL_MOUSEBUTTONDOWN: {
            // Other buttons are taken without doing anything, so they don't reach the host's own
            // handling.
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            double ox = 0, oy = 0;
            OutputPoint(event.button.x, event.button.y, ox, oy);
            model_.SetPicture(video_.pictureRect());
            Press(model_.Click(ox, oy));
            Changed();
            return true;
        }
        case SDL_WINDOWEVENT:
            // The window's events are noted but not taken, so that the host still sees them and
            // draws again.
            settings_.HandleWindow(event.window);
            return false;
        case SDL_RENDER_DEVICE_RESET:
            // Textures don't outlive the device. With null pointers the next draw makes and fills
            // new ones, and returning false lets the host go on to recreate the video.
            if (overlay_ != nullptr) SDL_DestroyTexture(overlay_);
            if (pad_ != nullptr) SDL_DestroyTexture(pad_);
            overlay_ = nullptr;
            pad_ = nullptr;
            return false;
        default:
            return false;
    }
}

bool PointerPlay::Step(std::uint32_t nowMs) {
    const Gamepad::Held held = gamepad_.Step(nowMs);
    model_.SetPicture(video_.pictureRect());
    if (!model_.MoveGamepad(held.stickX, held.stickY, held.padX, held.padY, held.seconds))
        return false;
    Changed();
    return true;
}

bool PointerPlay::WindowKey(const SDL_KeyboardEvent& key) {
    const bool taken = HandleKey(key);
    Changed();
    return taken;
}

bool PointerPlay::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.scancode == SDL_SCANCODE_F9) {
        // A held key repeats; without this test the keypad would flicker on and off.
        if (key.repeat == 0) model_.ToggleKeypad();
        return true;
    }
    return settings_.HandleKey(key);
}

void PointerPlay::OutputPoint(int wx, int wy, double& ox, double& oy) const {
    int ww = 0, wh = 0, w = 0, h = 0;
    SDL_GetWindowSize(video_.window(), &ww, &wh);
    video_.OutputSize(w, h);
    // The half aims at the middle of the window point. With a window 800 wide and an output of
    // 1600, wx 10 gives 10.5 * 1600 / 800 = 21. A window without size gives -1, which is outside
    // the output.
    ox = ww > 0 ? (wx + 0.5) * w / ww : -1;
    oy = wh > 0 ? (wy + 0.5) * h / wh : -1;
}

void PointerPlay::ShowTitle() {
    std::string title = "Veldoria";
    if (!model_.line().empty()) title += " - " + model_.line();
    if (!prompt_.empty()) title += " - " + prompt_;
    // Hover and prompt updates come often, so the window system is only asked when the joined text
    // differs.
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(video_.window(), title.c_str());
}

void PointerPlay::Prompt(std::string text) {
    if (text == prompt_) return;
    prompt_ = std::move(text);
    ShowTitle();
}

void PointerPlay::Hints(const std::vector<KeyHint>& hints) {
    model_.Hints(hints);
    // The title follows the city pointed at as the game changes it.
    model_.Shown();
    Changed();
}

void PointerPlay::DrawKeypadOver(SDL_Renderer* renderer) {
    const PadLayout& layout = model_.keypadLayout();
    if (!model_.keypadShown() || layout.keys.empty()) return;
    if (pad_ == nullptr) {
        pad_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 layout.width, layout.height);
        if (pad_ == nullptr) return;
        SDL_SetTextureScaleMode(pad_, SDL_ScaleModeNearest);
        padDirty_ = true;
    }
    if (padDirty_) {
        const std::vector<std::uint8_t> px = model_.KeypadPicture();
        void* pixels = nullptr;
        int pitch = 0;
        // A failed lock leaves padDirty_ set, so the next draw tries again.
        if (SDL_LockTexture(pad_, nullptr, &pixels, &pitch) != 0) return;
        for (int y = 0; y < layout.height; ++y) {
            // The pitch is in bytes and may be more than four times the width, so the row is found
            // by bytes before it is treated as pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * pitch);
            for (int x = 0; x < layout.width; ++x) {
                // The mask keeps the index within the palette's 16 entries, and the top byte makes
                // the pixel opaque.
                row[x] =
                    0xFF000000U | video_.palette()[px[static_cast<std::size_t>(y) * layout.width +
                                                      static_cast<std::size_t>(x)] &
                                                   15];
            }
        }
        SDL_UnlockTexture(pad_);
        padDirty_ = false;
    }
    const PadBox& b = model_.keypadPlace().pad;
    const SDL_Rect target{b.x, b.y, b.w, b.h};
    SDL_RenderCopy(renderer, pad_, nullptr, &target);
}

void PointerPlay::DrawOver(SDL_Renderer* renderer, const Rect& picture) {
    if (overlay_ == nullptr) {
        overlay_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     kScreenWidth, kScreenHeight);
        if (overlay_ == nullptr) return;
        SDL_SetTextureBlendMode(overlay_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(overlay_, SDL_ScaleModeNearest);
        overlayDirty_ = true;
    }
    DrawKeypadOver(renderer);
    DrawPointer(renderer);
    // With no line there is no outline to lay over the picture; overlayDirty_ keeps its value for
    // when there is one.
    if (model_.line().empty()) return;
    if (overlayDirty_) {
        const std::vector<std::uint8_t> rgba = model_.Outline();
        SDL_UpdateTexture(overlay_, nullptr, rgba.data(), kScreenWidth * 4);
    }
    overlayDirty_ = false;
    const SDL_Rect target{picture.x, picture.y, picture.w, picture.h};
    SDL_RenderCopy(renderer, overlay_, nullptr, &target);
}

void PointerPlay::DrawPointer(SDL_Renderer* renderer) const {
    if (!model_.gamepad().shown()) return;
    const auto bars = model_.Cross();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // The first half of the bars is painted before the second, so white lands on top of black:
        // of four bars, 0 and 1 are black, 2 and 3 white.
        const Uint8 level = i < bars.size() / 2 ? 0 : 255;  // the black edge, then the white cross
        const SDL_Rect bar{bars[i].x, bars[i].y, bars[i].w, bars[i].h};
        SDL_SetRenderDrawColor(renderer, level, level, level, 255);
        SDL_RenderFillRect(renderer, &bar);
    }
}

}  // namespace veldoria::desktop
