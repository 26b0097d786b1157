/*
 * Sets up maps and generator states for tests, and judges the outcome by pixels. A check draws the
 * expected text on a second display through the same Display text calls, then compares just the
 * block that text covers. The map setters change a city's state and redraw it together, because
 * the checks hold the picture against the state. FindState tries generator states on replayed
 * draws, and UseDraws puts the one it finds into the game.
 */
#include "tests/computer/support.h"

#include <gtest/gtest.h>

#include <string>

#include "game/map.h"
#include "platform/display.h"

namespace veldoria::test {

std::uint32_t FindState(std::uint32_t ticks, const std::function<bool(Draws&)>& want) {
    for (std::uint32_t state = 0; state < 256; ++state) {
        // Each candidate gets a fresh Draws, so want may reseed, draw and wait without disturbing
        // the next try. The lowest state that fits wins.
        Draws draws(state, ticks);
        if (want(draws)) return state;
    }
    // ADD_FAILURE does not end the test, so 0 is still returned and the caller goes on with it.
    ADD_FAILURE() << "no generator state gives the draws wanted";
    return 0;
}

void UseDraws(Game& game, const std::function<bool(Draws&)>& want) {
    game.input.random().state = FindState(game.input.Ticks(), want);
}

void PaintMap(TestGame& t, int colour, int armies, std::initializer_list<CitySetting> cities) {
    t.SetAll(colour, armies);
    // Later settings paint over earlier ones: a city listed twice keeps its last entry.
    for (const CitySetting& s : cities) t.SetCity(s.city, s.colour, s.armies);
    DrawFactionPanel(t.game);
}

namespace {

bool SameBlock(const Screen& a, const Screen& b, int x, int y, int width, int height) {
    for (int row = y; row < y + height; ++row)
        for (int col = x; col < x + width; ++col) {
            const std::size_t i = static_cast<std::size_t>(row) * kScreenWidth + col;
            if (a.pixels[i] != b.pixels[i]) return false;
        }
    return true;
}

}  // namespace

ScreenCheck::ScreenCheck() : scratch_(std::make_unique<Display>()) {
    scratch_->GRAPHICSMODE();
    scratch_->FONT8();
}

ScreenCheck::~ScreenCheck() = default;

// Text drawn with both colours covers its cells whole, so the scratch
// screen never needs clearing between checks.
bool ScreenCheck::ShowsMessage(const Screen& screen, std::string_view text, int row) {
    scratch_->TEXTCELL(text, row, 39, 15, 0);
    // Column 39 starts at pixel (39 - 1) * 8 = 304 and row 4 at (4 - 1) * 8 = 24; nine characters
    // make a block 72 wide.
    return SameBlock(screen, scratch_->screen(), 304, (row - 1) * 8,
                     8 * static_cast<int>(text.size()), 8);
}

bool ScreenCheck::ArmyLabelMatches(const Game& game, int city) {
    const std::string text = NumberText(game.state.Armies[city]);
    scratch_->TEXTPIXEL(text, CityX[city], CityY[city] + 10, 15, OwnerColour(game, city));
    return SameBlock(game.display.screen(), scratch_->screen(), CityX[city], CityY[city] + 10,
                     8 * static_cast<int>(text.size()), 8);
}

bool ScreenCheck::PanelCountShows(const Game& game, int faction, int count) {
    // The space widens the block by one cell, so a panel showing 42 does not pass for a count of
    // 4.
    const std::string text = NumberText(count) + " ";
    scratch_->TEXTPIXEL(text, kPanelCountX, kPanelRowY[faction], FactionColour[faction], 15);
    return SameBlock(game.display.screen(), scratch_->screen(), kPanelCountX, kPanelRowY[faction],
                     8 * static_cast<int>(text.size()), 8);
}

bool ShowsMessage(const Screen& screen, std::string_view text, int row) {
    return ScreenCheck().ShowsMessage(screen, text, row);
}

bool ArmyLabelMatches(const Game& game, int city) {
    return ScreenCheck().ArmyLabelMatches(game, city);
}

bool PanelCountShows(const Game& game, int faction, int count) {
    return ScreenCheck().PanelCountShows(game, faction, count);
}

void FrameLog::Present(const Screen& screen) {
    // Only the last kept frame is compared, so a picture that comes back after a different one is
    // kept again.
    if (!frames.empty() && frames.back().screen->pixels == screen.pixels) return;
    frames.push_back({ticksPassed, std::make_unique<Screen>(screen)});
}

RecordedGame::RecordedGame() : host(12 * 3600 * 18), game(host, dir.path()) {
    WritePictures(dir.path());
    game.state.Speed = 3;
    game.display.GRAPHICSMODE();
    game.display.SHOWPCX("VELDOR2.OVL", 0, 0);
    game.display.BOX(0, 0, 639, 349, 15);
    game.display.FONT8();
}

void RecordedGame::SetCity(int city, int colour, int armies) {
    PaintCity(game, city, colour);
    // DrawArmyLabel is handed no count, so the new one must be stored before the label is drawn.
    game.state.Armies[city] = static_cast<std::int16_t>(armies);
    DrawCityLabel(game, city, colour);
    DrawArmyLabel(game, city, colour, true);
}

void RecordedGame::SetAll(int colour, int armies) {
    for (int c = 1; c <= kCities; ++c) SetCity(c, colour, armies);
}

}  // namespace veldoria::test
