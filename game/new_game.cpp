// A new game: the whole state wiped, the island map drawn, the saved game
// offered, the two questions, the production centres, the deal and the draw
// of who plays first.
#include "game/new_game.h"

#include <string>
#include <utility>

#include "game/map.h"
#include "game/phases.h"
#include "game/saved_game.h"
#include "platform/file_names.h"

namespace veldoria {

namespace {

void AskLevel(Game& game) {
    game.display.FONT8();
    MessageLine(game, "LEVEL OF DIFFICULTY", 4, 14, 0);
    KeyHintLine(game, "  1,2,3,4,5,6,7,?", 5, "1234567?", 11, 0);
    KeyHintLine(game, " 1=EASY  4=AVERAGE", 7, "14", 11, 0);
    KeyHintLine(game, " 7=HARD  ?=RANDOM ", 8, "7?", 11, 0);
    const char key = game.input.GETKEY("1234567?");
    for (const LevelChoice& choice : LevelTable) {
        if (choice.key == key) {
            game.state.Level = static_cast<std::int16_t>(choice.level);
            game.state.HumanStartCities = static_cast<std::int16_t>(choice.humanStartCities);
        }
    }
    game.input.FLUSHKEYS();
}

// Written over the level question: the lines have the same lengths, so
// nothing of the old question stays visible.
void AskStartArmies(Game& game) {
    MessageLine(game, "STARTING NUMBER OF ", 4, 14, 0);
    MessageLine(game, "ARMIES POSSIBLE ? ", 5, 14, 0);
    KeyHintLine(game, "     1 TO 8       ", 7, "18", 11, 0);
    KeyHintLine(game, " 3/4 RECOMMENDED  ", 8, "34", 11, 0);
    const char key = game.input.GETKEY("12345678");
    ClearMessageArea(game);
    game.state.StartArmies = static_cast<std::int16_t>(key - '0');
}

// The owner draw of one city, 1..4 as DealColour reads it.  Every draw
// counts towards the quota; once it is used up an Olympian draw (4) is
// drawn again.
int DrawOwner(Game& game, int& dealCounter, int& quotaFlag) {
    const int quota = game.state.HumanStartCities;
    for (;;) {
        game.input.RESEED();
        int d = game.input.RandomBelow(4) + 1;
        if (quota == 0) return d;
        ++dealCounter;
        if (dealCounter <= quota)
            d = 4;
        else
            quotaFlag = 1;
        if (!(d == 4 && quotaFlag == 1)) return d;
    }
}

// Rows 5 and 7 of the first-player announcement, by faction.
constexpr std::array<std::pair<const char*, const char*>, kFactions + 1> kFirstPlayerLines = {{
    {"", ""},
    {"  OLYMPIANS WON", "  YOU GO FIRST"},
    {"  CALYDONIANS WON", "  THEY GO FIRST"},
    {"  ARGONAUTS WON", "  THEY GO FIRST"},
    {"  TITANS WON  ", "  THEN GO FIRST"},
}};

// The two lines that name the winner of the draw for the first turn.
void AnnounceFirstPlayer(Game& game, int faction) {
    if (faction < 1 || faction > kFactions) return;
    MessageLine(game, kFirstPlayerLines[faction].first, 5, 11, 0);
    MessageLine(game, kFirstPlayerLines[faction].second, 7, 11, 0);
}

}  // namespace

std::vector<int> NUMBERS(Input& input, int n) {
    std::vector<int> list(static_cast<std::size_t>(n > 0 ? n : 0) + 1, 0);
    for (int i = 1; i <= n; ++i) list[i] = i;
    input.ReseedFromTimer();
    for (int i = 1; i <= n; ++i) {
        const int j = input.RandomBelow(n) + 1;
        std::swap(list[i], list[j]);
    }
    return list;
}

void ChooseProductionCentres(Game& game) {
    const std::vector<int> first = NUMBERS(game.input, kCities);
    game.input.RESEED();
    game.state.ProductionCentreCount = static_cast<std::int16_t>(game.input.RandomBelow(3) + 3);
    for (int i = 1; i <= game.state.ProductionCentreCount; ++i)
        game.state.ProductionCentres[i] = static_cast<std::int16_t>(first[i]);
}

void DealCities(Game& game) {
    const std::vector<int> order = NUMBERS(game.input, kCities);
    int dealCounter = 0;
    int quotaFlag = 0;
    for (int l = 1; l <= kCities; ++l) {
        const int c = order[l];
        const std::string label = CityLabelText(game.state, c);
        const int colour = DealColour[DrawOwner(game, dealCounter, quotaFlag)];
        PaintCity(game, c, colour);
        game.display.TEXTPIXEL(label, CityX[c], CityY[c], 15, colour);
        // Drawn straight after the owner, without a new reseed.
        game.state.Armies[c] =
            static_cast<std::int16_t>(game.input.RandomBelow(game.state.StartArmies) + 1);
        game.display.TEXTPIXEL(NumberText(game.state.Armies[c]), CityX[c], CityY[c] + 10, 15,
                               colour);
    }
}

void ChooseFirstPlayer(Game& game) {
    GameState& state = game.state;
    KeyHintLine(game, "   PRESS ANY KEY", 5, "\r", 14, 0);
    KeyHintLine(game, "   TO DECIDE WHO", 6, "\r", 14, 0);
    KeyHintLine(game, "   PLAYS FIRST. ", 7, "\r", 14, 0);
    game.input.WAITTICKS(5);
    game.input.FLUSHKEYS();
    game.input.ANYKEY();
    ClearMessageArea(game);
    state.TurnCounter = 0;
    game.input.RESEED();
    const int steps = game.input.RandomBelow(12) + 8;
    for (int step = 0; step < steps; ++step) {
        game.input.RESEED();
        state.CurrentFaction = static_cast<std::int16_t>(game.input.RandomBelow(4) + 1);
        DrawPanelLabels(game, state.CurrentFaction, false);
        game.input.WAITTICKS(2);
        game.input.TONE(50, 0.04f);  // the click sounds whatever the sound setting
    }
    game.input.WAITTICKS(6);
    AnnounceFirstPlayer(game, state.CurrentFaction);
    game.input.WAITSECONDS(3);
    state.QuitHintPending = 0;
    state.WatchMode = 0;
}

Phase NewGame(Game& game) {
    game.state = GameState{};
    game.state.Speed = 3;
    // The map the start-up checked; a game set up without the start-up (a
    // test, a tool) reads the file.
    if (!game.islandMap.empty())
        game.display.ShowPicture(game.islandMap, 0, 0);
    else
        game.display.SHOWPCX(kMapPicture, 0, 0);
    game.display.BOX(0, 0, 639, 349, 15);
    if (game.input.FILEEXISTS(kSaveFileName) == -1) SavedGameDialog(game);
    game.input.FLUSHKEYS();
    if (game.state.LoadedGame != 1) {
        AskLevel(game);
        AskStartArmies(game);
    }
    if (game.state.LoadedGame == 1) {
        RedrawSavedMap(game);
    } else {
        ChooseProductionCentres(game);
        DealCities(game);
    }
    game.state.LoadedGame = 0;
    DrawFactionPanel(game);
    ChooseFirstPlayer(game);
    // The message area is left as it is: the turn cycle clears it.
    return Phase::NextTurn;
}

}  // namespace veldoria
