/*
 * Lets the game be played with a mouse or gamepad by turning clicks and buttons into key events,
 * and draws the keypad, the pointer and the neighbours' outlines over the picture. Events enter
 * through Handle, and stick movement through Step. A click goes to the keypad first and then to
 * the picture, where the last KeyWait and hints decide which keys it means; they leave through
 * press. The video's pictureArea callback sets the keypad's place and layout, which drawing and
 * hit tests share. Textures are made when first drawn and refilled only when marked dirty.
 */
#include "frontend/sdl/pointer_play.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>

#include "frontend/pad_button.h"
#include "frontend/palettes.h"
#include "frontend/pointer.h"
#include "frontend/sdl/keys.h"

namespace veldoria::desktop {

// The callbacks set below hold this object's address, so it must stay where it is until the
// destructor clears them. Video and settings must outlive it, because the destructor writes to
// both.
PointerPlay::PointerPlay(Video& video, SettingsKeys& settings, std::function<CityGuide()> makeGuide)
    : video_(video), settings_(settings), guide_(std::move(makeGuide)) {
    SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
    SDL_EventState(SDL_MOUSEBUTTONDOWN, SDL_ENABLE);
    // The keypad's colours follow the palette.
    settings_.onApplied = [this] { padDirty_ = true; };
    video_.drawOver = [this](SDL_Renderer* renderer, const Rect& picture) {
        DrawOver(renderer, picture);
    };
    video_.pictureArea = [this](int w, int h) {
        // The keypad's place is kept before it first shows, so the picture
        // does not move under the click that brings it up.
        if (!KeypadPlaceKept(settings_.settings().keypad)) return Rect{0, 0, w, h};
        padPlace_ = PlaceKeypad(w, h);
        // The layout depends only on whether the pad is tall, so a resize that keeps the shape
        // keeps the layout. The texture has the layout's size and must go with it; DrawKeypadOver
        // makes the next one.
        if (padLayout_.tall != padPlace_.tall || padLayout_.keys.empty()) {
            padLayout_ = LayoutKeypad(padPlace_.tall);
            if (pad_ != nullptr) SDL_DestroyTexture(pad_);
            pad_ = nullptr;
        }
        const PadBox& a = padPlace_.picture;
        return Rect{a.x, a.y, a.w, a.h};
    };
}

bool PointerPlay::keypadShown() const {
    return KeypadShows(settings_.settings().keypad, padUsed_);
}

// True only when the wait changed and the keypad is on screen, which is when the picture shown is
// out of date. The dirty mark is set even while the pad is hidden, so it is right when it next
// shows.
bool PointerPlay::Waiting(const KeyWait& wait) {
    if (wait == wait_) return false;
    wait_ = wait;
    padDirty_ = true;
    return keypadShown();
}

void PointerPlay::UsedWithoutKeyboard() {
    if (padUsed_) return;
    padUsed_ = true;
    padDirty_ = true;
}

// Goes by what is on screen, not by the mode: a keypad shown by auto turns to off, one hidden by
// auto turns to on. Toggling never leads back to auto.
void PointerPlay::ToggleKeypad() {
    const bool shown = keypadShown();
    settings_.Change(
        [shown](Settings& st) { st.keypad = shown ? KeypadMode::Off : KeypadMode::On; });
    padDirty_ = true;
}

std::optional<int> PointerPlay::KeypadKeyAt(double ox, double oy) const {
    if (!keypadShown()) return std::nullopt;
    return PadKeyAtOutput(padLayout_, padPlace_.pad, ox, oy);
}

void PointerPlay::DrawKeypadOver(SDL_Renderer* renderer) {
    if (!keypadShown() || padLayout_.keys.empty()) return;
    if (pad_ == nullptr) {
        pad_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 padLayout_.width, padLayout_.height);
        if (pad_ == nullptr) return;
        SDL_SetTextureScaleMode(pad_, SDL_ScaleModeNearest);
        padDirty_ = true;
    }
    if (padDirty_) {
        const std::vector<std::uint8_t> px =
            DrawKeypad(padLayout_, wait_, gamepad_.pointer().focus());
        void* pixels = nullptr;
        int pitch = 0;
        // A failed lock leaves padDirty_ set, so the next frame tries again.
        if (SDL_LockTexture(pad_, nullptr, &pixels, &pitch) != 0) return;
        // Rows are found by pitch in bytes, since a locked texture's rows may be longer than width
        // * 4. Every pixel is written because a locked streaming texture does not promise its old
        // contents.
        for (int y = 0; y < padLayout_.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * pitch);
            for (int x = 0; x < padLayout_.width; ++x) {
                row[x] = 0xFF000000U |
                         video_.palette()[px[static_cast<std::size_t>(y) * padLayout_.width +
                                             static_cast<std::size_t>(x)] &
                                          15];
            }
        }
        SDL_UnlockTexture(pad_);
        padDirty_ = false;
    }
    const PadBox& b = padPlace_.pad;
    const SDL_Rect target{b.x, b.y, b.w, b.h};
    SDL_RenderCopy(renderer, pad_, nullptr, &target);
}

PointerPlay::~PointerPlay() {
    // Cleared first: video and settings live on and would otherwise call into a destroyed object.
    settings_.onApplied = nullptr;
    video_.drawOver = nullptr;
    video_.pictureArea = nullptr;
    if (overlay_ != nullptr) SDL_DestroyTexture(overlay_);
    if (pad_ != nullptr) SDL_DestroyTexture(pad_);
}

bool PointerPlay::Handle(const SDL_Event& event) {
    Gamepad::Action action = Gamepad::Action::None;
    // The gamepad is asked first; an event it takes may still carry no action, and Act then does
    // nothing.
    if (gamepad_.Handle(event, action)) {
        Act(action);
        return true;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
            return HandleKey(event.key);
        case SDL_MOUSEMOTION: {
            double ox = 0, oy = 0;
            OutputPoint(event.motion.x, event.motion.y, ox, oy);
            // Drawn again only when the city under the pointer changed.
            return HoverAt(ox, oy);
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            double ox = 0, oy = 0;
            OutputPoint(event.button.x, event.button.y, ox, oy);
            ClickAt(ox, oy);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Returns false although the event was used, as does the device reset below, so false
            // does not mean that nothing happened.
            settings_.HandleWindow(event.window);
            return false;
        case SDL_RENDER_DEVICE_RESET:
            // The textures are lost with the device. With null pointers the next draw creates them
            // again and marks them dirty, which refills them.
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
    int w = 0, h = 0;
    video_.OutputSize(w, h);
    if (!gamepad_.Step(nowMs, w, h, video_.pictureRect())) return false;
    // The result is not needed: the pointer itself has moved, so the window must be drawn again
    // even over the same city.
    HoverAt(pointerX(), pointerY());
    return true;
}

void PointerPlay::Act(Gamepad::Action action) {
    if (action == Gamepad::Action::None) return;
    // Comes before the action because JumpToKey does nothing while the keypad is hidden; in auto
    // mode the first shoulder press thus already finds it shown.
    UsedWithoutKeyboard();
    gamepad_.pointer().Show(video_.pictureRect());
    switch (action) {
        case Gamepad::Action::Click:
            ClickAt(pointerX(), pointerY());
            break;
        case Gamepad::Action::Escape:
        case Gamepad::Action::Enter:
            if (press) press(KeyFor(PadActionKey(action)));
            break;
        case Gamepad::Action::PreviousKey:
        case Gamepad::Action::NextKey:
            JumpToKey(action == Gamepad::Action::NextKey ? 1 : -1);
            break;
        case Gamepad::Action::ToggleKeypad:
            ToggleKeypad();
            break;
        default:
            HoverAt(pointerX(), pointerY());
            break;
    }
}

// Calls pictureArea only for its side effect, fresh padPlace_ and padLayout_; the rectangle it
// returns is dropped. JumpToKey needs this when the keypad has just come up or the window has not
// been drawn since a resize.
void PointerPlay::PlaceKeypadNow() {
    int w = 0, h = 0;
    video_.OutputSize(w, h);
    if (video_.pictureArea) video_.pictureArea(w, h);
}

void PointerPlay::JumpToKey(int step) {
    if (!keypadShown()) return;
    PlaceKeypadNow();
    if (gamepad_.pointer().JumpToKey(wait_, step, padLayout_, padPlace_.pad) < 0) return;
    // The keypad is drawn with the pointer's focus, which has just moved.
    padDirty_ = true;
    HoverAt(pointerX(), pointerY());
}

void PointerPlay::ClickAt(double ox, double oy) {
    // A negative key is a spot on the pad that holds no key. It presses nothing, and the click
    // does not fall through to the picture either.
    if (const auto key = KeypadKeyAt(ox, oy)) {
        if (*key >= 0 && press) press(KeyFor(kPadKeys[static_cast<std::size_t>(*key)].key));
    } else if (const auto at = PictureAt(video_.pictureRect(), ox, oy)) {
        UsedWithoutKeyboard();
        Click(at->x, at->y);
    }
}

bool PointerPlay::HoverAt(double ox, double oy) {
    const auto at = PictureAt(video_.pictureRect(), ox, oy);
    // Off the picture the city is 0, which removes the outline and the name.
    return Hover(at ? guide_.get().map.CityAt(at->x, at->y) : 0);
}

bool PointerPlay::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.scancode == SDL_SCANCODE_F9) {
        // Repeats of a held F9 are taken but ignored, or the keypad would flicker while the key is
        // down.
        if (key.repeat == 0) ToggleKeypad();
        return true;
    }
    return settings_.HandleKey(key);
}

void PointerPlay::OutputPoint(int wx, int wy, double& ox, double& oy) const {
    int ww = 0, wh = 0, w = 0, h = 0;
    SDL_GetWindowSize(video_.window(), &ww, &wh);
    video_.OutputSize(w, h);
    // The mouse counts in window units and the picture in output pixels, which differ on
    // high-density screens. The half aims at the middle of the unit: in a window 1000 wide with
    // 2000 output pixels, wx = 10 gives 10.5 * 2000 / 1000 = 21. A window without size gives -1,
    // outside the output.
    ox = ww > 0 ? (wx + 0.5) * w / ww : -1;
    oy = wh > 0 ? (wy + 0.5) * h / wh : -1;
}

bool PointerPlay::Hover(int city) {
    if (city == hovered_) return false;
    hovered_ = city;
    overlayDirty_ = true;
    ShowTitle();
    return true;
}

// Builds "Veldoria - city - prompt", leaving out empty parts, and calls SDL only when the text
// differs from the last title set. It also keeps named_, which DrawOver needs before it outlines
// anything.
void PointerPlay::ShowTitle() {
    std::string title = "Veldoria";
    const std::string about =
        hovered_ != 0 && guide_.get().describe ? guide_.get().describe(hovered_) : std::string();
    if (!about.empty()) title += " - " + about;
    if (!prompt_.empty()) title += " - " + prompt_;
    // The neighbours are outlined only while the city is named: before the
    // deal (the title picture) there is no map to outline.
    if (named_ != !about.empty()) overlayDirty_ = true;
    named_ = !about.empty();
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
    hints_ = hints;
    // The description can change with the game while the pointer rests on the same city, and Hover
    // would not notice that.
    if (hovered_ != 0) ShowTitle();
}

// x and y are pixels of the game's picture. One click can stand for several keys, pressed in the
// order given.
void PointerPlay::Click(int x, int y) {
    if (!press) return;
    for (const KeyEvent& key : KeysForClick(wait_, hints_, guide_.get().map, x, y)) press(key);
}

void PointerPlay::FillOverlay() {
    const std::vector<std::uint8_t> rgba = NeighbourOutlineRgba(guide_.get(), hovered_);
    // The outline comes as bytes in R, G, B, A order, so the texture is RGBA32, which means that
    // byte order on any machine. The keypad uses ARGB8888 instead because it writes whole 32-bit
    // values.
    SDL_UpdateTexture(overlay_, nullptr, rgba.data(), kScreenWidth * 4);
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
    if (hovered_ == 0 || !named_) return;
    // Filled only when it is about to be shown; until then the dirty mark waits.
    if (overlayDirty_) FillOverlay();
    overlayDirty_ = false;
    const SDL_Rect target{picture.x, picture.y, picture.w, picture.h};
    SDL_RenderCopy(renderer, overlay_, nullptr, &target);
}

void PointerPlay::DrawPointer(SDL_Renderer* renderer) const {
    if (!gamepad_.pointer().shown()) return;
    int w = 0, h = 0;
    video_.OutputSize(w, h);
    const auto bars = PointerCross(pointerX(), pointerY(), h);
    // The order matters: the white bars must be drawn after the black ones, or the edge would
    // cover the cross.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Uint8 level = i < bars.size() / 2 ? 0 : 255;  // the black edge, then the white cross
        const SDL_Rect bar{bars[i].x, bars[i].y, bars[i].w, bars[i].h};
        SDL_SetRenderDrawColor(renderer, level, level, level, 255);
        SDL_RenderFillRect(renderer, &bar);
    }
}

}  // namespace veldoria::desktop
