// The chronicle's view in the window.
#include "frontend/sdl/chronicle_window.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_timer.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "frontend/sdl/gamepad.h"
#include "frontend/sdl/keys.h"
#include "platform/files.h"
#include "platform/png_writer.h"
#include "platform/utf8_path.h"

namespace veldoria::desktop {

namespace {

// The view's keys as the game's KeyEvents (character, PC scan code).
std::optional<KeyEvent> ViewKey(SDL_Keycode sym) {
    // Keys that type no character carry 0 and are told apart by their scan code alone. A key not
    // listed gives nothing, and Handle then drops it without a redraw.
    switch (sym) {
        case SDLK_LEFT:
            return KeyEvent{0, 75};
        case SDLK_RIGHT:
            return KeyEvent{0, 77};
        case SDLK_UP:
            return KeyEvent{0, 72};
        case SDLK_DOWN:
            return KeyEvent{0, 80};
        case SDLK_HOME:
            return KeyEvent{0, 71};
        case SDLK_END:
            return KeyEvent{0, 79};
        case SDLK_PAGEUP:
            return KeyEvent{0, 73};
        case SDLK_PAGEDOWN:
            return KeyEvent{0, 81};
        case SDLK_F4:
            return KeyEvent{0, 62};
        case SDLK_F12:
            return KeyEvent{0, 134};
        case SDLK_ESCAPE:
            return KeyEvent{27, 1};
        case SDLK_SPACE:
            return KeyEvent{' ', 57};
        // SDL's key codes take no account of Shift, so the = key counts as + whether Shift is held
        // or not.
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
        case SDLK_EQUALS:
            return KeyEvent{'+', 13};
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return KeyEvent{'-', 12};
        case SDLK_s:
            return KeyEvent{'s', 31};
        case SDLK_q:
            return KeyEvent{'q', 16};
        default:
            return std::nullopt;
    }
}

}  // namespace

ChronicleWindow::ChronicleWindow(Video& video, std::filesystem::path saveDir)
    : video_(video), saveDir_(std::move(saveDir)) {}

// The record is replaced at each opening, but the view built the first time is kept. The control
// must be open before Render, which draws nothing while it is closed.
void ChronicleWindow::Open(Chronicle record) {
    record_ = std::move(record);
    if (!view_) view_ = makeView ? makeView() : ChronicleView();
    control_.Open(record_.turns.size());
    dirty_ = true;
    Render();
}

bool ChronicleWindow::Point(int x, int y, bool down) {
    // Window coordinates to the output's pixels (they differ on HiDPI).
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(video_.window(), &ww, &wh);
    video_.OutputSize(ow, oh);
    // A window 800 wide with an output of 1600 turns x 100 into 200. The test keeps a window of no
    // size from dividing by zero.
    if (ww > 0 && wh > 0) {
        x = x * ow / ww;
        y = y * oh / wh;
    }
    // layout_ is the one of the last Draw, so the point is matched against what the player sees.
    return control_.Pointer(layout_, x, y, down);
}

bool ChronicleWindow::Handle(const SDL_Event& event) {
    if (!open()) return false;
    switch (event.type) {
        case SDL_KEYDOWN:
            // The window's keys are asked first; the view gets only those they leave.
            if (WindowKey(event.key)) {
                // A palette changed the view's colours; full screen resizes it.
                dirty_ = true;
            } else if (const auto key = ViewKey(event.key.keysym.sym)) {
                Obey(control_.Key(*key));
                dirty_ = true;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const auto button = PadButtonOf(event.cbutton.button)) {
                Obey(control_.Button(*button));
                dirty_ = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                dirty_ |= Point(event.button.x, event.button.y, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the left button is held, as a drag.
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
                dirty_ |= Point(event.motion.x, event.motion.y, true);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives a finger's place as a fraction of the window, so it is scaled straight to
            // the output: 0.5 of 1280 is 640. Point's conversion from window coordinates would not
            // fit here.
            int ow = 0, oh = 0;
            video_.OutputSize(ow, oh);
            dirty_ |= control_.Pointer(layout_, static_cast<int>(event.tfinger.x * ow),
                                       static_cast<int>(event.tfinger.y * oh),
                                       event.type != SDL_FINGERUP);
            break;
        }
        case SDL_WINDOWEVENT:
            dirty_ = true;
            break;
        default:
            break;
    }
    // The event may just have closed the view, and then nothing more is drawn. The answer is still
    // true, so the caller knows that the closing key or click was used up here.
    if (open() && dirty_) Render();
    return true;
}

bool ChronicleWindow::WindowKey(const SDL_KeyboardEvent& key) {
    // When set, this callback decides alone, and the full screen keys below are not looked at.
    if (windowKey) return windowKey(key);
    if (!IsFullScreenKey(key)) return false;
    // A held key sends repeats; they are taken as the window's key but do not toggle again.
    if (key.repeat == 0) video_.ToggleFullscreen();
    return true;
}

void ChronicleWindow::Pass(double seconds) {
    if (control_.Pass(seconds)) dirty_ = true;
    if (open() && dirty_) Render();
}

void ChronicleWindow::Render() {
    if (!open()) return;
    Draw();
    video_.RenderImage(image_);
    dirty_ = false;
}

void ChronicleWindow::Present() {
    // While dirty_ is set the kept image is out of date, so it is left to the next Render.
    if (open() && !dirty_) video_.RenderImage(image_);
}

// Lays out and paints the view at the output's present size. At 1920 x 1080 the width allows scale
// 3 and the height 2, so 2 is used; below 640 x 480 the scale stays at 1. Render calls this only
// while the view is open, which is what ensures that view_ has been built.
void ChronicleWindow::Draw() {
    int w = 0, h = 0;
    video_.OutputSize(w, h);
    // Whole-number scales keep the letters sharp: 640 x 480 and up at 1.
    const int scale = std::max(1, std::min(w / 640, h / 480));
    layout_ = LayOutChronicle(w, h, scale);
    // The width is compared in unscaled pixels: 1280 at scale 2 counts as 640, which is not
    // narrow.
    const std::string hint = control_.Hint(w / scale < 560);
    // The frame points at record_ instead of copying it, so it is good only for the call below.
    const ChronicleFrame frame{&record_, control_.shown(), video_.palette(), hint,
                               control_.chart()};
    view_->Draw(frame, w, h, scale, image_);
}

// Counts from 1 at each call, so a gap left by a deleted file is filled again. Each extension has
// its own numbers: a chart 0001 does not keep a table from being 0001.
std::filesystem::path ChronicleWindow::NextPath(const std::string& extension) const {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string number = std::to_string(n);
        if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
        auto path = saveDir_ / ("veldoria-chronicle-" + number + extension);
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

void ChronicleWindow::Obey(ChronicleControl::Order order) {
    using Order = ChronicleControl::Order;
    // Closing needs no work here; only the two saving orders go on.
    if (order == Order::None || order == Order::Close) return;
    std::filesystem::path path;
    bool saved = false;
    const bool chart = order == Order::SaveChart;
    if (chart) {
        // The chart as it is shown.
        path = NextPath(".png");
        // Writes image_ as last drawn, at the output's size, without drawing it anew.
        saved = WritePng(path, image_.width, image_.height, image_.Argb(), false);
    } else {
        path = NextPath(".csv");
        // WriteOutput answers with the reason for a failure, so an empty text means the table was
        // written.
        saved = files::WriteOutput(path, ChronicleCsv(record_)).empty();
    }
    // The console message carries the whole path, the notice below only the file's name.
    if (onSaved) onSaved((saved ? "saved " : "could not save ") + path.string());
    // As the game's F12 says of its screenshot.
    const std::string what = chart ? "chart" : "table";
    if (notify) {
        notify(saved ? (chart ? "Chart" : "Table") + std::string(" saved: ") +
                           Utf8Text(path.filename())
                     : "The " + what + " could not be saved");
    }
}

void ChronicleWindow::ShowUntilClosed(Chronicle record) {
    Open(std::move(record));
    Uint64 last = SDL_GetTicks64();
    while (open()) {
        SDL_Event event;
        // Waits 16 ms at most, so the turns play on even when no event comes.
        if (SDL_WaitEventTimeout(&event, 16) == 1) {
            if (event.type == SDL_QUIT) return;
            Handle(event);
        }
        const Uint64 now = SDL_GetTicks64();
        // The time is measured, not taken as 16 ms, since an event can end the wait early and
        // drawing can make a round longer: 40 ms pass as 0.04 seconds.
        Pass(static_cast<double>(now - last) / 1000.0);
        last = now;
    }
}

}  // namespace veldoria::desktop
