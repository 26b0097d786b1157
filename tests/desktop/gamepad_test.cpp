// A placement played with a gamepad alone, through SDL's virtual joystick:
// Start and the keypad (shoulder, then A) through the questions, then the
// stick to an Olympian city, A on it, and the count from the keypad.  It
// opens a real window and plays in real time, so it runs only where asked
// for with VELDORIA_XVFB=1 (ctest's desktop_gamepad, under xvfb-run).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frontend/sdl/sdl_host.h"
#include "game/map.h"
#include "session/guide.h"
#include "tests/support/fixture.h"

namespace veldoria::desktop {
namespace {

struct PlacementDone {};

// The desktop host with a player at the gamepad: whenever the game waits
// for a key, the player moves the virtual joystick a little, one tick at a
// time, and the host goes on with what the gamepad did.
class PadPlayer : public Host {
  public:
    PadPlayer(SdlHost& host, Video& video, SDL_Joystick* joystick)
        : host_(host), video_(video), joystick_(joystick) {}
    PointerPlay* comfort = nullptr;
    const Game* game = nullptr;

    std::uint32_t Ticks() override { return host_.Ticks(); }
    void WaitForTick() override { host_.WaitForTick(); }
    void Present(const Screen& screen) override { host_.Present(screen); }
    void Sound(int hertz, double ticks) override { host_.Sound(hertz, ticks); }
    void Beep() override { host_.Beep(); }
    void Waiting(const KeyWait& wait) override {
        host_.Waiting(wait);
        if (wait.kind != KeyWait::Kind::Nothing && !(wait == wait_)) step_ = 0;
        wait_ = wait;
    }
    std::optional<KeyEvent> TakeKey(KeyRead how) override {
        if (how != KeyRead::Wait) return host_.TakeKey(how);
        for (int ticks = 0; ticks < 20 * 60; ++ticks) {
            if (auto key = host_.TakeKey(KeyRead::Flush)) {
                taken.push_back(*key);
                lastWasDigit_ = key->character >= '0' && key->character <= '9';
                step_ = 0;
                return key;
            }
            Play();
            host_.WaitForTick();
        }
        throw std::runtime_error("the gamepad player got stuck");
    }

    std::vector<KeyEvent> taken;
    int city = 0;          // the city the stick went to
    int hoveredAtA = 0;    // the city under the pointer when A went down
    int armiesBefore = 0;  // the city's armies before the placement

  private:
    void Button(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, 1);
        held_ = button;
    }
    // Shoulder to the first lit key, then A on it.
    void PressLitKey() {
        if (step_ == 0) Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        if (step_ == 1) Button(SDL_CONTROLLER_BUTTON_A);
        ++step_;
    }
    void Play() {
        if (held_ != SDL_CONTROLLER_BUTTON_INVALID) {
            SDL_JoystickSetVirtualButton(joystick_, held_, 0);
            held_ = SDL_CONTROLLER_BUTTON_INVALID;
            return;
        }
        switch (wait_.kind) {
            case KeyWait::Kind::AnyKey:
                Button(SDL_CONTROLLER_BUTTON_START);
                break;
            case KeyWait::Kind::Keys:
                if (wait_.keys == "APSQMOH") throw PlacementDone{};
                if (wait_.keys == Input::Digits().keys && lastWasDigit_) {
                    Button(SDL_CONTROLLER_BUTTON_START);
                } else {
                    PressLitKey();
                }
                break;
            case KeyWait::Kind::City:
                StickToCity();
                break;
            default:
                break;
        }
    }
    void StickToCity() {
        if (city == 0) {
            for (int c = 1; c <= kCities && city == 0; ++c)
                if (OwnerColour(*game, c) == 1) city = c;
            armiesBefore = game->state.Armies[city];
        }
        const Rect& r = video_.pictureRect();
        // The middle of the city's two labels.
        const double tx = r.x + (CityX[city] + 12.5) * r.w / kScreenWidth;
        const double ty = r.y + (CityY[city] + 8.5) * r.h / kScreenHeight;
        const double dx = tx - comfort->pointerX(), dy = ty - comfort->pointerY();
        const auto axis = [](double d) {
            if (std::fabs(d) < 10) return 0;
            const double speed = std::fabs(d) > 40 ? 32767 : 13000;
            return static_cast<int>(d < 0 ? -speed : speed);
        };
        const int ax = axis(dx), ay = axis(dy);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(ax));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(ay));
        if (ax == 0 && ay == 0 && ++settled_ > 1) {
            hoveredAtA = comfort->hovered();
            Button(SDL_CONTROLLER_BUTTON_A);
        }
    }

    SdlHost& host_;
    Video& video_;
    SDL_Joystick* joystick_;
    KeyWait wait_;
    int step_ = 0;
    int settled_ = 0;
    bool lastWasDigit_ = false;
    SDL_GameControllerButton held_ = SDL_CONTROLLER_BUTTON_INVALID;
};

TEST(Gamepad, PlaysAPlacementThroughAVirtualJoystick) {
    if (std::getenv("VELDORIA_XVFB") == nullptr || std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "runs under xvfb-run as desktop_gamepad";
    }
    // The virtual pad is not the window: its events count without focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        test::TempDir dir;
        test::WritePictures(dir.path());
        Video video(ScaleMode::Sharp, false);
        Speaker speaker(0, true);
        SdlHost host(video, speaker, dir.path());
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        PadPlayer player(host, video, joystick);
        Game game(player, dir.path());
        SettingsKeys settings(video, speaker, Settings{});
        PointerPlay comfort(video, settings, [&game] { return GuideTo(game); });
        host.Attach(comfort);
        player.comfort = &comfort;
        player.game = &game;
        EXPECT_THROW(veldoria::Run(game), PlacementDone);

        ASSERT_NE(player.city, 0);
        EXPECT_EQ(player.hoveredAtA, player.city) << "the stick brought the pointer to the city";
        EXPECT_TRUE(comfort.keypadShown()) << "the gamepad shows the keypad";
        // The reinforcements went one at a time onto the city picked with
        // the stick: its number and Enter, "1" from the keypad, Start.
        EXPECT_EQ(game.state.Armies[player.city], player.armiesBefore + game.state.Reinforcements);
        const std::string number = std::to_string(player.city);
        std::string typed;
        for (const KeyEvent& k : player.taken) typed += static_cast<char>(k.character);
        EXPECT_NE(typed.find(number + "\r1\r"), std::string::npos) << typed;
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace veldoria::desktop
