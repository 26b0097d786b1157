// Start-up and the new game: the missing-files screen, the title, the two
// questions, the deal, the production centres and the draw of who plays first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "game/map.h"
#include "game/new_game.h"
#include "game/phases.h"
#include "game/save_file.h"
#include "platform/pcx.h"
#include "tests/game/scenario.h"

namespace veldoria::test {
namespace {

// Up to the question of who plays first: start-up, the level, the armies.
std::string DealScript(const std::string& clock, char level, char armies) {
    return "clock " + clock + "\nkey " + level + "\nkey " + armies + "\n";
}

const char* const kClocks[] = {"00:00:00.00", "09:15:27.30", "13:59:59.60", "23:04:11.00"};

bool IsFactionColour(int colour) {
    return colour == 1 || colour == 8 || colour == 4 || colour == 2;
}

TEST(Deal, LevelFixesTheOlympiansShare) {
    struct Case {
        char key;
        int level, quota;
    };
    Scenario scenario;
    for (auto [key, level, quota] : {Case{'1', 1, 17},
                                     {'2', 2, 15},
                                     {'3', 3, 13},
                                     {'4', 4, 11},
                                     {'5', 5, 9},
                                     {'6', 6, 7},
                                     {'7', 7, 5}}) {
        for (const char* clock : kClocks) {
            const RunResult run = scenario.Run(DealScript(clock, key, '3'));
            ASSERT_EQ(run.error, "");
            EXPECT_EQ(DumpValue(run.dump, "Level"), std::to_string(level));
            EXPECT_EQ(DumpValue(run.dump, "HumanStartCities"), std::to_string(quota));
            int blue = 0;
            const auto cities = DumpCities(run.dump);
            for (int c = 1; c <= kCities; ++c) {
                EXPECT_TRUE(IsFactionColour(cities[c].colour)) << "city " << c;
                blue += cities[c].colour == 1;
            }
            EXPECT_EQ(blue, quota) << "level " << key << " at " << clock;
        }
    }
}

TEST(Deal, RandomLevelDrawsEveryOwner) {
    Scenario scenario;
    std::set<int> blueCounts;
    for (const char* clock : kClocks) {
        const RunResult run = scenario.Run(DealScript(clock, '?', '3'));
        EXPECT_EQ(DumpValue(run.dump, "Level"), "8");
        EXPECT_EQ(DumpValue(run.dump, "HumanStartCities"), "0");
        int blue = 0;
        for (const CityLine& city : DumpCities(run.dump)) blue += city.colour == 1;
        blueCounts.insert(blue);
    }
    // No quota: the Olympians' share is whatever the draws give.
    EXPECT_GT(blueCounts.size(), 1u);
    EXPECT_GT(*blueCounts.rbegin(), 0);
}

TEST(Deal, ArmiesRangeFromOneToTheLargestChosen) {
    Scenario scenario;
    for (char largest : {'1', '3', '8'}) {
        const RunResult run = scenario.Run(DealScript(kClocks[1], '4', largest));
        EXPECT_EQ(DumpValue(run.dump, "StartArmies"), std::string(1, largest));
        int most = 0;
        const auto cities = DumpCities(run.dump);
        for (int c = 1; c <= kCities; ++c) {
            EXPECT_GE(cities[c].armies, 1);
            EXPECT_LE(cities[c].armies, largest - '0');
            most = std::max(most, cities[c].armies);
        }
        EXPECT_EQ(most, largest - '0');  // 43 draws reach the top of the range
    }
}

TEST(Deal, ProductionCentresAreDistinctAndStarred) {
    for (const char* clock : kClocks) {
        TestGame t(*ParseClock(clock));
        t.game.display.GRAPHICSMODE();
        t.Keys({"2", "5"});
        EXPECT_THROW(NewGame(t.game), ScriptEnded);  // stops at "PRESS ANY KEY"
        const GameState& state = t.game.state;
        ASSERT_GE(state.ProductionCentreCount, 3);
        ASSERT_LE(state.ProductionCentreCount, 5);
        std::set<int> centres;
        for (int i = 1; i <= state.ProductionCentreCount; ++i)
            centres.insert(state.ProductionCentres[i]);
        EXPECT_EQ(centres.size(), static_cast<std::size_t>(state.ProductionCentreCount));
        const Screen& screen = t.game.display.screen();
        for (int c = 1; c <= kCities; ++c) {
            const std::string label = ReadTextAt(screen, CityX[c], CityY[c], 4);
            EXPECT_EQ(label, std::to_string(c) + (centres.count(c) ? " *" : "")) << clock;
            EXPECT_EQ(ArmyLabelOnScreen(t.game, c), std::to_string(state.Armies[c]));
        }
    }
}

TEST(Deal, SameScriptSameDumpAndTheClockDrivesTheDraws) {
    Scenario scenario;
    const std::string script = DealScript("08:30:00.00", '3', '4');
    const RunResult first = scenario.Run(script);
    const RunResult second = scenario.Run(script);
    EXPECT_EQ(first.dump, second.dump);
    EXPECT_TRUE(first.screen.pixels == second.screen.pixels);
    const RunResult later = scenario.Run(DealScript("08:30:17.00", '3', '4'));
    EXPECT_NE(first.dump, later.dump);
}

TEST(Numbers, IsAPermutationOfOneToN) {
    TestGame t;
    for (int n : {1, 2, 43}) {
        const std::vector<int> list = NUMBERS(t.game.input, n);
        ASSERT_EQ(list.size(), static_cast<std::size_t>(n) + 1);
        std::set<int> seen(list.begin() + 1, list.end());
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(*seen.begin(), 1);
        EXPECT_EQ(*seen.rbegin(), n);
    }
}

TEST(StartUp, MissingCompanionFileShowsTheTextScreen) {
    const std::string pad(9, ' ');
    const std::vector<std::string> expected = {
        "text 10 " + pad + "VELDORIA GAME IS MISSING FILES",
        "text 12 " + pad + "FILES NEEDED:",
        "text 14 " + pad + std::string(16, ' ') + "VELDORIA.EXE",
        "text 15 " + pad + std::string(16, ' ') + "VELDOR1.OVL",
        "text 16 " + pad + std::string(16, ' ') + "VELDOR2.OVL",
        "text 17 " + pad + std::string(16, ' ') + "VELDOR3.OVL",
        "text 22 " + std::string(26, ' ') + "  < Press Any Key >",
    };
    // A title or map that is no picture the game can draw counts as missing:
    // a damaged map would let the deal's fills run over the whole screen.
    // The farewell picture only has to be there.
    struct Case {
        const char* file;
        const char* damage;  // nullptr: the file is removed
    };
    for (auto [missing, damage] : {Case{"VELDOR1.OVL", nullptr},
                                   {"VELDOR2.OVL", nullptr},
                                   {"VELDOR3.OVL", nullptr},
                                   {"VELDOR1.OVL", "not a picture"},
                                   {"VELDOR2.OVL", ""},
                                   {"VELDOR2.OVL", "\x0a\x05\x01"}}) {
        Scenario scenario;
        std::filesystem::remove(scenario.dir.path() / missing);
        if (damage != nullptr) test::Put(scenario.dir.path() / missing, damage);
        const RunResult waiting = scenario.Run("");
        EXPECT_EQ(DumpValue(waiting.dump, "phase"), "StartUp") << missing;
        // Two beeps, five ticks apart.
        EXPECT_EQ(waiting.soundLog, "0 beep 896 3.6413\n5 beep 896 3.6413\n") << missing;
        EXPECT_EQ(DumpValue(waiting.dump, "ticks"), "5");
        std::vector<std::string> text;
        for (const std::string& line : DumpLines(waiting.dump))
            if (line.rfind("text ", 0) == 0) text.push_back(line);
        EXPECT_EQ(text, expected) << missing;
        // A key ends the program on a cleared text screen.
        const RunResult ended = scenario.Run("key Space\n");
        EXPECT_EQ(DumpValue(ended.dump, "phase"), "End");
        EXPECT_EQ(DumpValue(ended.dump, "text 10"), "");
        EXPECT_FALSE(ended.screen.graphics);
    }
}

// A map picture of the fixture with one change, as PCX bytes.
std::string FixtureMapWith(const std::function<void(std::vector<std::uint8_t>&)>& change) {
    std::vector<std::uint8_t> px = FixtureMapPixels();
    change(px);
    const std::vector<std::uint8_t> pcx = EncodePcx(px);
    return std::string(pcx.begin(), pcx.end());
}

std::size_t At(int x, int y) {
    return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
}

TEST(StartUp, IslandMapThatBreaksARuleCountsAsMissing) {
    // Each map draws, but the game could not keep its owners in it.
    const std::string blackScreen =
        FixtureMapWith([](auto& px) { std::fill(px.begin(), px.end(), std::uint8_t{0}); });
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"a bare header: a black screen", blackScreen.substr(0, 128)},
        {"white owner point",
         FixtureMapWith([](auto& px) { px[At(CityX[12] - 1, CityY[12] - 1)] = 15; })},
        {"white army label corner",
         FixtureMapWith([](auto& px) { px[At(CityX[30], CityY[30] + 10)] = 15; })},
        {"outline open to the sea",
         FixtureMapWith([](auto& px) { px[At(CityX[5] + 10, CityY[5] - 3)] = 9; })},
        {"two cities in one area", FixtureMapWith([](auto& px) {
             // A walled channel of land from city 1's box into city 3's,
             // through both outlines.
             for (int y = CityY[1] + 20; y <= CityY[3] - 3; ++y)
                 for (int x = CityX[3] + 4; x <= CityX[3] + 11; ++x)
                     px[At(x, y)] = (x == CityX[3] + 4 || x == CityX[3] + 11) ? 15 : 7;
         })},
        {"turn marker left open", FixtureMapWith([](auto& px) { px[At(304, 4)] = 0; })},
        {"message area holds white", FixtureMapWith([](auto& px) { px[At(450, 60)] = 15; })},
        // A good map behind more bytes than any picture of the screen needs.
        {"a picture over the size limit",
         FixtureMapWith([](auto&) {}) + std::string(kPcxFileLimit, '\0')},
    };
    for (const Case& c : cases) {
        Scenario scenario;
        Put(scenario.dir.path() / "VELDOR2.OVL", c.file);
        const RunResult waiting = scenario.Run("");
        EXPECT_EQ(DumpValue(waiting.dump, "phase"), "StartUp") << c.what;
        EXPECT_EQ(DumpValue(waiting.dump, "text 16"), std::string(25, ' ') + "VELDOR2.OVL")
            << c.what;
        EXPECT_EQ(waiting.startUpProblem.rfind("VELDOR2.OVL ", 0), 0u)
            << c.what << ": " << waiting.startUpProblem;
    }
    // A map of the player's own that meets every rule is played on, and
    // so is the committed one.
    for (bool fixtureOnly : {true, false}) {
        TestGame t;
        WritePictures(t.dir.path(), fixtureOnly);
        EXPECT_EQ(StartUp(t.game), Phase::NewGame) << t.game.startUpProblem;
        EXPECT_EQ(t.game.startUpProblem, "");
    }
}

TEST(StartUp, EveryNewGameDrawsTheMapTheStartUpChecked) {
    TestGame t;
    EXPECT_EQ(StartUp(t.game), Phase::NewGame);
    // The file changes after the check: a white owner point.
    Put(t.dir.path() / "VELDOR2.OVL",
        FixtureMapWith([](auto& px) { px[At(CityX[12] - 1, CityY[12] - 1)] = 15; }));
    t.Keys({"1", "3", "Space"});
    ASSERT_EQ(NewGame(t.game), Phase::NextTurn);
    EXPECT_NE(OwnerColour(t.game, 12), 15);
    EXPECT_NE(t.game.display.PIXEL(CityX[12] - 1, CityY[12] - 1), 15);
}

TEST(StartUp, RemovesWhatAKilledSaveLeftBehind) {
    TestGame t;
    const std::filesystem::path dir = t.dir.path();
    // The saved game, its record, the score table and the score table's
    // backups.
    const char* killed[] = {"VELDORIA.SAV.tmp999999999-0",       "VELDORIA.SCR.tmp999999999-4",
                            "VELDORIA.SCR.bak.tmp999999999-0",   "VELDORIA.SCR.bak2.tmp999999999-1",
                            "VELDORIA.SCR.bak99.tmp999999999-0", "VELDORIA.CHR.tmp999999999-2"};
    const char* others[] = {"NOTES.tmp999999999-0", "VELDORIA.SCR.bak100.tmp999999999-0",
                            "VELDORIA.SCR.bak", "VELDORIA.CHR"};
    for (const char* name : killed) Put(dir / name, "half a file");
    for (const char* name : others) Put(dir / name, "the player's");
    EXPECT_EQ(StartUp(t.game), Phase::NewGame);
    for (const char* name : killed) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const char* name : others) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
}

TEST(StartUp, TitleThenNewGame) {
    TestGame t;
    EXPECT_EQ(StartUp(t.game), Phase::NewGame);
    EXPECT_EQ(t.host.ticksPassed, 54u);  // the title stands three seconds
    EXPECT_EQ(t.game.display.FontHeight(), 8);
    // " Version 2.0 " in the 14-pixel font, white on light blue, from (472, 42).
    EXPECT_EQ(t.game.display.PIXEL(472, 42), 9);
    int white = 0;
    for (int y = 42; y < 56; ++y)
        for (int x = 472; x < 472 + 13 * 8; ++x) white += t.game.display.PIXEL(x, y) == 15;
    EXPECT_GT(white, 50);
}

TEST(NewGame, SavedGameIsOfferedAndALoadSkipsTheQuestionsAndTheDeal) {
    SavedGame saved;
    saved.Level = 3;
    saved.ProductionCentreCount = 3;
    saved.ProductionCentres = {0, 5, 17, 30};
    for (int c = 1; c <= kCities; ++c) {
        saved.Colours[c] = static_cast<std::int16_t>(FactionColour[c % 4 + 1]);
        saved.Armies[c] = static_cast<std::int16_t>(c * 10);
    }
    struct Case {
        const char* key;
        bool loaded;
    };
    for (auto [key, loaded] : {Case{"L", true}, {"d", false}}) {
        TestGame t;
        t.game.display.GRAPHICSMODE();
        ASSERT_TRUE(t.game.input.WriteFile("VELDORIA.SAV", FormatSavedGame(saved)));
        t.game.state.SoundOff = 1;  // a new game forgets what the last one left
        t.Keys({key});
        EXPECT_THROW(NewGame(t.game), ScriptEnded);
        const GameState& state = t.game.state;
        EXPECT_EQ(state.SoundOff, 0);
        EXPECT_EQ(state.Speed, 3);
        const Screen& screen = t.game.display.screen();
        if (loaded) {
            // Waiting for the key that decides who plays first.
            EXPECT_EQ(ReadTextRow(screen, 5), "   PRESS ANY KEY");
            EXPECT_EQ(state.Level, 3);
            EXPECT_EQ(state.StartArmies, 0);
            EXPECT_EQ(state.LoadedGame, 0);
            EXPECT_EQ(state.ProductionCentres, saved.ProductionCentres);
            for (int c = 1; c <= kCities; ++c) {
                EXPECT_EQ(OwnerColour(t.game, c), saved.Colours[c]);
                EXPECT_EQ(state.Armies[c], saved.Armies[c]);
            }
            EXPECT_EQ(ReadTextAt(screen, CityX[17], CityY[17], 4), "17 *");
        } else {
            EXPECT_EQ(ReadTextRow(screen, 4), "LEVEL OF DIFFICULTY");
        }
    }
}

TEST(FirstPlayer, DrawnFactionTakesTheFirstTurn) {
    const char* const lines[][2] = {{"", ""},
                                    {"  OLYMPIANS WON", "  YOU GO FIRST"},
                                    {"  CALYDONIANS WON", "  THEY GO FIRST"},
                                    {"  ARGONAUTS WON", "  THEY GO FIRST"},
                                    {"  TITANS WON", "  THEN GO FIRST"}};
    const char* const marked[] = {"", "Olympians   <-", "Calydonians <-", "Argonauts   <-",
                                  "Titans      <-"};
    std::set<int> drawn;
    for (std::uint32_t start = 0; start < 40 * 18; start += 91) {
        TestGame t(start);
        t.game.display.GRAPHICSMODE();
        t.Keys({"1", "3", "Space"});
        ASSERT_EQ(NewGame(t.game), Phase::NextTurn);
        const GameState& state = t.game.state;
        const int first = state.CurrentFaction;
        ASSERT_GE(first, 1);
        ASSERT_LE(first, 4);
        drawn.insert(first);
        EXPECT_EQ(state.TurnCounter, 0);
        EXPECT_GE(t.host.tones, 8u);  // one click a step, 8 to 19 steps
        EXPECT_LE(t.host.tones, 19u);
        // 5 ticks before the key, 2 a step, 6 before the winner, 3 seconds after.
        EXPECT_EQ(t.host.ticksPassed, 5 + 2 * t.host.tones + 6 + 54);
        const Screen& screen = t.game.display.screen();
        EXPECT_EQ(ReadTextRow(screen, 5), lines[first][0]);
        EXPECT_EQ(ReadTextRow(screen, 7), lines[first][1]);
        EXPECT_EQ(ReadTextAt(screen, 508, kPanelRowY[first], 14), marked[first]);
        EXPECT_EQ(NextTurn(t.game), Phase::TurnStart);  // level 1: the Olympians hold cities
        EXPECT_EQ(state.CurrentFaction, first);
        EXPECT_EQ(state.TurnCounter, 1);
        EXPECT_EQ(ReadTextRow(screen, 5), "");  // the turn cycle clears the message area
    }
    EXPECT_GT(drawn.size(), 1u);
}

TEST(FirstPlayer, EightToNineteenStepsAsTheDrawSays) {
    // The steps are the draw over 12 plus 8, drawn after a reseed at the
    // key (5 ticks in): one click a step, and the last step's faction goes
    // first.  The low 8 bits of the state survive the reseed, so trying each
    // of them reaches the fewest and the most steps.
    std::set<int> counts;
    for (std::uint32_t low = 0; low < 256; ++low) {
        TestGame t(1000);
        t.game.display.GRAPHICSMODE();
        t.game.input.random().state = low;
        Random model = t.game.input.random();
        model.Mix(ReseedSeconds(1005));
        const int steps = model.Below(12) + 8;
        int last = 0;
        for (int step = 0; step < steps; ++step) {
            model.Mix(ReseedSeconds(1005 + 2 * static_cast<std::uint32_t>(step)));
            last = model.Below(4) + 1;
        }
        t.Keys({"Space"});
        ChooseFirstPlayer(t.game);
        EXPECT_EQ(t.host.tones, static_cast<std::uint64_t>(steps)) << low;
        EXPECT_EQ(t.game.state.CurrentFaction, last) << low;
        counts.insert(steps);
    }
    EXPECT_EQ(*counts.begin(), 8);
    EXPECT_EQ(*counts.rbegin(), 19);
}

}  // namespace
}  // namespace veldoria::test
