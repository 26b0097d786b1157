// Helpers of the computer-turn tests: predicting the game's random draws at
// a standing clock, reading texts and labels back from the screen, and a
// game whose host keeps every frame shown while the game waits.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/random.h"
#include "tests/support/fixture.h"

namespace veldoria::test {

// The game's generator replayed beside it.  In fast mode the computer turn
// never waits, so the clock stands still and every RESEED mixes in the same
// seconds: a replay from the same state gives the same draws.
class Draws {
  public:
    Draws(std::uint32_t state, std::uint32_t ticks) : ticks_(ticks) { random_.state = state; }
    void Reseed() { random_.Mix(ReseedSeconds(ticks_)); }
    // INT(RND x n) + 1.
    int Draw(int n) { return random_.Below(n) + 1; }
    // Let the clock run on, for draws made after the game has waited.
    void Wait(std::uint32_t ticks) { ticks_ += ticks; }
    std::uint32_t state() const { return random_.state; }

  private:
    Random random_;
    std::uint32_t ticks_;
};

// A generator state for which want holds on the replayed draws.  Only the
// low 8 bits survive the first reseed, so states 0..255 are all there is.
// Fails the calling test when no state gives the draws.
std::uint32_t FindState(std::uint32_t ticks, const std::function<bool(Draws&)>& want);
// Set the game's generator to a state found by FindState at its clock.
void UseDraws(Game& game, const std::function<bool(Draws&)>& want);

// Every city to one colour and army count, then the listed cities to their
// own colour and count: {city, colour, armies}.
struct CitySetting {
    int city, colour, armies;
};
void PaintMap(TestGame& t, int colour, int armies, std::initializer_list<CitySetting> cities);

// Reads texts and labels back from a screen by drawing them once more on a
// scratch screen and comparing the pixels of their cells.
class ScreenCheck {
  public:
    ScreenCheck();
    ~ScreenCheck();
    // Text at a message row from column 39, white on black, as TEXTCELL draws it.
    bool ShowsMessage(const Screen& screen, std::string_view text, int row);
    // The city's army label shows its Armies, white on the owner's colour.
    bool ArmyLabelMatches(const Game& game, int city);
    // The faction panel's count for the faction shows count.
    bool PanelCountShows(const Game& game, int faction, int count);

  private:
    std::unique_ptr<Display> scratch_;
};

// One-off forms of the checks above.
bool ShowsMessage(const Screen& screen, std::string_view text, int row);
bool ArmyLabelMatches(const Game& game, int city);
bool PanelCountShows(const Game& game, int faction, int count);

// A headless host that keeps a copy of every frame it is shown that differs
// from the one before, with the ticks waited when it was first shown.
class FrameLog : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    void Present(const Screen& screen) override;
    struct Frame {
        std::uint64_t tick;
        std::unique_ptr<Screen> screen;
    };
    std::vector<Frame> frames;
};

// A game on the frame-keeping host, with the fixture's pictures and map.
struct RecordedGame {
    RecordedGame();
    void SetCity(int city, int colour, int armies);
    void SetAll(int colour, int armies);
    TempDir dir;
    FrameLog host;
    Game game;
};

}  // namespace veldoria::test
