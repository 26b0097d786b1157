#include "frontend/sdl/sdl_host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <optional>
#include <utility>

#include "frontend/notice.h"
#include "frontend/screenshot.h"
#include "platform/png_writer.h"
#include "platform/utf8_path.h"

namespace veldoria::desktop {

namespace {

// Longest sleep while waiting for a key: the host wakes a few times a second
// at most, which costs next to nothing.
constexpr int kKeyWaitMs = 250;

}  // namespace

SdlHost::SdlHost(Video& video, Speaker& speaker, std::filesystem::path shotDir)
    : SdlHost(Clock(), video, speaker, std::move(shotDir)) {}

SdlHost::SdlHost(Clock clock, Video& video, Speaker& speaker, std::filesystem::path shotDir)
    : RealTimeHost(clock.SecondsOfDay(), kKeyWaitMs),
      clock_(clock),
      video_(video),
      speaker_(speaker),
      shotDir_(std::move(shotDir)),
      composed_(std::make_unique<Frame>()) {
    // Mouse and touch play no part in the keyboard's game: ignoring them
    // keeps a waiting game asleep.  The pointer (PointerPlay) turns motion and
    // clicks back on when it is attached; touch comes as clicks then.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                        SDL_FINGERMOTION, SDL_FINGERDOWN, SDL_FINGERUP, SDL_KEYUP}) {
        SDL_EventState(type, SDL_IGNORE);
    }
    SDL_StartTextInput();
    video_.drawOnTop = [this](SDL_Renderer* renderer, const Rect& picture) {
        notice_.Draw(renderer, picture, SDL_GetTicks());
    };
}

void SdlHost::Notify(std::string text) {
    notice_.Show(std::move(text), SDL_GetTicks());
    dirty_ = true;
}

void SdlHost::Tell(std::string text) {
    standingText_ = text;
    notice_.Keep(std::move(text), SDL_GetTicks());
    standing_ = true;
    dirty_ = true;
}

bool SdlHost::ToClipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool SdlHost::Offer(std::string text) {
    const std::string shown = text;
    standing_ = false;
    standingText_ = text;
    std::cout << text << std::endl;
    notice_.Keep(std::move(text), SDL_GetTicks());
    dirty_ = true;
    constexpr Uint32 kTaps[] = {SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN};
    Uint8 before[std::size(kTaps)];
    for (std::size_t i = 0; i < std::size(kTaps); ++i)
        before[i] = SDL_EventState(kTaps[i], SDL_ENABLE);
    const auto onNotice = [this, &shown](double wx, double wy) {
        // The event's window point, in the renderer's output pixels.
        int ww = 0, wh = 0, w = 0, h = 0;
        SDL_GetWindowSize(video_.window(), &ww, &wh);
        video_.OutputSize(w, h);
        if (ww <= 0 || wh <= 0) return false;
        const double x = wx * w / ww, y = wy * h / wh;
        const Rect box = PlaceNotice(video_.pictureRect(), shown).box;
        return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
    };
    std::optional<bool> answer;
    while (!answer) {
        // A screenshot's notice passes over the offer, which then is back.
        RestoreStandingNotice();
        if (notice_.Changed(SDL_GetTicks())) dirty_ = true;
        Show();
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kKeyWaitMs) != 1) {
            keys_.Settle(SDL_GetTicks());
        } else if (event.type == SDL_QUIT) {
            closed_ = true;
            break;
        } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) {
            if (onNotice(event.button.x + 0.5, event.button.y + 0.5)) answer = true;
        } else if (event.type == SDL_FINGERDOWN) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(video_.window(), &ww, &wh);
            if (onNotice(event.tfinger.x * ww, event.tfinger.y * wh)) answer = true;
        } else if (event.type == SDL_KEYDOWN && !HostKey(event.key)) {
            keys_.KeyDown(event.key.keysym.scancode, event.key.keysym.sym, event.key.keysym.mod,
                          SDL_GetTicks());
        } else if (event.type == SDL_TEXTINPUT) {
            keys_.Text(event.text.text, SDL_GetTicks());
        } else if (event.type == SDL_WINDOWEVENT) {
            dirty_ = true;
        }
        if (answer) break;
        keys_.Settle(SDL_GetTicks());
        if (const auto key = keys_.Take()) {
            // Any other key starts the game as usual, and is the answer to
            // its first question, as if pressed there: pressed now, the
            // start-up would flush it.
            answer = key->character == 13 && key->scan == 28;
            if (!*answer) firstAnswer_ = *key;
        }
    }
    for (std::size_t i = 0; i < std::size(kTaps); ++i) SDL_EventState(kTaps[i], before[i]);
    standingText_.clear();
    notice_.Keep("", SDL_GetTicks());
    dirty_ = true;
    promptDue_ = true;
    Show();
    if (closed_) throw WindowClosed{};
    return *answer;
}

void SdlHost::RestoreStandingNotice() {
    // A short notice (a screenshot saved, a setting changed) shown over a
    // standing one or an offer: once it has faded, the standing one is back.
    if (!standingText_.empty() && notice_.text() != standingText_ &&
        !notice_.Showing(SDL_GetTicks())) {
        notice_.Keep(standingText_, SDL_GetTicks());
        dirty_ = true;
    }
}

void SdlHost::FileProblem(const std::string& text) {
    std::cerr << "veldoria: " << text << "\n";
    Notify(text);
}

void SdlHost::Waiting(const KeyWait& wait) {
    // Each wait says afresh whether it is a hand-over screen's; the offer
    // comes once that screen is shown (Pump).
    offerDue_ = handOverDue ? handOverDue(wait) : 0;
    if (firstAnswer_ && wait.kind != KeyWait::Kind::Nothing) {
        Press(*firstAnswer_);
        firstAnswer_.reset();
    }
    if (pointing_ != nullptr && pointing_->Waiting(wait)) dirty_ = true;
}

void SdlHost::Attach(PointerPlay& pointing) {
    pointing_ = &pointing;
    pointing.press = [this](KeyEvent key) { keys_.Press(key); };
}

void SdlHost::Present(const Screen& screen) {
    if (pointing_ != nullptr)
        pointing_->Hints(screen.graphics ? screen.hints : std::vector<KeyHint>{});
    ComposeFrame(screen, *composed_);
    // After an offer the frame may be the one shown under it, yet the title
    // still has to take the game's prompt.
    if (video_.Upload(*composed_) || promptDue_) {
        dirty_ = true;
        if (pointing_ != nullptr && readPrompt) {
            pointing_->Prompt(readPrompt(screen));
            promptDue_ = false;
        }
    }
}

void SdlHost::Sound(int hertz, double ticks) {
    speaker_.Tone(hertz, ticks);
}

void SdlHost::Pump(int timeoutMs, bool forKey) {
    if (forKey && offerDue_ != 0 && offerHandOver) {
        // The hand-over screen is shown and waits for its key: the offer
        // stands over it.  A key other than the offer's is the screen's.
        const int faction = offerDue_;
        offerDue_ = 0;
        offerHandOver(faction);
        if (firstAnswer_) {
            Press(*firstAnswer_);
            firstAnswer_.reset();
        }
        return;
    }
    if (timeoutMs < 0) timeoutMs = kKeyWaitMs;
    if (keys_.AwaitingText()) {
        timeoutMs = std::min(timeoutMs, static_cast<int>(KeyAssembler::kTextWaitMs));
    }
    // A gamepad's pointer moves while its stick is held: wake at each frame.
    if (pointing_ != nullptr && pointing_->Moving()) timeoutMs = std::min(timeoutMs, 16);
    // A notice stands, then fades: wake when it is to be drawn again.
    const long long noticeMs = notice_.NextDrawInMs(SDL_GetTicks());
    if (noticeMs >= 0) timeoutMs = std::min(timeoutMs, static_cast<int>(noticeMs) + 1);
    SDL_Event event;
    if (timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) == 1 : SDL_PollEvent(&event) == 1) {
        Handle(event);
        while (SDL_PollEvent(&event) == 1) Handle(event);
    }
    keys_.Settle(SDL_GetTicks());
    while (const auto key = keys_.Take()) {
        if (standing_) {
            // The standing notice was read: it goes, and the game has the key.
            standing_ = false;
            standingText_.clear();
            notice_.Keep("", SDL_GetTicks());
            dirty_ = true;
        }
        Press(*key);
    }
    if (pointing_ != nullptr && pointing_->Step(SDL_GetTicks())) dirty_ = true;
    RestoreStandingNotice();
    if (notice_.Changed(SDL_GetTicks())) dirty_ = true;
    Show();
    if (closed_) throw WindowClosed{};
}

void SdlHost::Handle(const SDL_Event& event) {
    if (pointing_ != nullptr && pointing_->Handle(event)) {
        dirty_ = true;
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_KEYDOWN:
            if (!HostKey(event.key)) {
                keys_.KeyDown(event.key.keysym.scancode, event.key.keysym.sym, event.key.keysym.mod,
                              SDL_GetTicks());
            }
            break;
        case SDL_TEXTINPUT:
            keys_.Text(event.text.text, SDL_GetTicks());
            break;
        case SDL_WINDOWEVENT:
            dirty_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            notice_.Forget();
            video_.Recreate();
            dirty_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            dirty_ = true;
            break;
        default:
            break;
    }
}

bool SdlHost::HostKey(const SDL_KeyboardEvent& key) {
    if (IsFullScreenKey(key)) {
        // A held key repeats; only the first press toggles.
        if (key.repeat == 0) {
            video_.ToggleFullscreen();
            dirty_ = true;
        }
        return true;
    }
    if (key.keysym.scancode == SDL_SCANCODE_F12) {
        if (key.repeat == 0) Screenshot();
        return true;
    }
    // Alt+F4 is the system's close, never the chronicle.
    if (key.keysym.scancode == SDL_SCANCODE_F4 && (key.keysym.mod & KMOD_ALT) == 0 &&
        chronicle_ != nullptr) {
        if (key.repeat == 0) ShowChronicle();
        return true;
    }
    return false;
}

void SdlHost::AttachChronicle(ChronicleWindow& window, std::function<Chronicle()> record) {
    chronicle_ = &window;
    record_ = std::move(record);
    window.windowKey = [this](const SDL_KeyboardEvent& key) { return ChronicleWindowKey(key); };
    window.notify = [this](std::string text) { Notify(std::move(text)); };
}

bool SdlHost::ChronicleWindowKey(const SDL_KeyboardEvent& key) {
    // The settings follow full screen as in play, then the host toggles it.
    const bool taken = pointing_ != nullptr && pointing_->WindowKey(key);
    if (!IsFullScreenKey(key)) return taken;
    if (key.repeat == 0) video_.ToggleFullscreen();
    return true;
}

void SdlHost::ShowChronicle() {
    if (chronicle_ == nullptr) return;
    // Every event is the view's while it is open; the game sleeps here, and
    // its clock does not move on for the time the view was open.  The mouse
    // and touch drive the slider, whether or not the game takes them.
    Hold(HoldReason::Chronicle, true);
    constexpr Uint32 kPointer[] = {SDL_MOUSEMOTION,  SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
                                   SDL_FINGERMOTION, SDL_FINGERDOWN,      SDL_FINGERUP};
    Uint8 before[std::size(kPointer)];
    for (std::size_t i = 0; i < std::size(kPointer); ++i)
        before[i] = SDL_EventState(kPointer[i], SDL_ENABLE);
    chronicle_->Open(record_ ? record_() : Chronicle{});
    Uint64 last = SDL_GetTicks64();
    while (chronicle_->open()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 16) == 1) {
            if (event.type == SDL_QUIT) {
                closed_ = true;
                break;
            }
            // A size the player gives the window is kept, as in play.
            if (event.type == SDL_WINDOWEVENT && pointing_ != nullptr) pointing_->Handle(event);
            chronicle_->Handle(event);
        }
        const Uint64 now = SDL_GetTicks64();
        chronicle_->Pass(static_cast<double>(now - last) / 1000.0);
        last = now;
        // A notice (a setting changed, a file saved) stands, then fades.
        if (notice_.Changed(SDL_GetTicks())) chronicle_->Present();
    }
    for (std::size_t i = 0; i < std::size(kPointer); ++i) SDL_EventState(kPointer[i], before[i]);
    Hold(HoldReason::Chronicle, false);
    keys_.Settle(SDL_GetTicks());
    dirty_ = true;
    Show();
    if (closed_) throw WindowClosed{};
}

void SdlHost::Show() {
    if (!dirty_) return;
    dirty_ = false;
    video_.Render();
}

void SdlHost::Screenshot() {
    const auto path = NextScreenshotPath(shotDir_);
    if (WritePng(path, kScreenWidth, kScreenHeight, FrameColours(video_.frame(), video_.palette()),
                 false)) {
        std::cout << "Screenshot saved to " << Utf8Text(path) << std::endl;
        Notify("Screenshot saved: " + Utf8Text(path.filename()));
    } else {
        std::cerr << "veldoria: could not write the screenshot " << Utf8Text(path) << "\n";
        Notify("The screenshot could not be saved");
    }
}

}  // namespace veldoria::desktop
