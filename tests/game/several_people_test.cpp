// A game of several people at one device: a person's turn for a faction
// other than the Olympians, the hand-over before it, and the one-player game
// the same keys give without the option.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/save_file.h"
#include "tests/game/scenario.h"
#include "tests/support/command.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;

// Level 7, starting armies 3, the draw for the first turn: at this clock
// the Titans play first.  Then a key for the hand-over, and 9 armies typed
// for city 15, a Titans city of 3 armies.
const char* const kKeys[] = {"at 786576 key 7",     "at 786577 key 3", "at 786583 key Space",
                             "at 786670 key Space", "at 786689 key 1", "at 786690 key 5",
                             "at 786691 key Enter", "at 786692 key 9", "at 786693 key Enter"};
constexpr int kHandOverKey = 3;  // the index of the key the hand-over takes

std::string Script(int keys, const char* head = "") {
    std::string script = std::string("clock 12:00:00.00\n") + head;
    for (int i = 0; i < keys; ++i) script += std::string(kKeys[i]) + "\n";
    return script;
}

RunResult RunWith(const Scenario& scenario, const std::string& script,
                  std::optional<std::string_view> players) {
    return RunScript(scenario.dir.path(), script, kDefaultMaxTicks, false, kDefaultMaxStillPolls,
                     nullptr, players);
}

TEST(SeveralPeople, TheTitansGetAPlacementPromptOfTheirOwn) {
    const Scenario scenario;
    const int all = static_cast<int>(std::size(kKeys));
    // Before the hand-over key: whose turn it is, in the Titans' colour.
    const RunResult handOver = RunWith(scenario, Script(kHandOverKey), "olympians,titans");
    EXPECT_EQ(DumpValue(handOver.dump, "phase"), "TurnStart");
    EXPECT_EQ(DumpValue(handOver.dump, "CurrentFaction"), "4");
    EXPECT_TRUE(HasLine(handOver.dump, "row 5       TITANS")) << handOver.dump;
    EXPECT_TRUE(HasLine(handOver.dump, "row 7    PRESS ANY KEY")) << handOver.dump;
    const Screen& screen = handOver.screen;
    // The name's band is drawn on the Titans' green, from column 39 of row 5.
    EXPECT_EQ(screen.pixels[static_cast<std::size_t>(4 * 8 + 1) * kScreenWidth + 38 * 8],
              FactionColour[4]);
    // After it, the Titans' own placement, then the armies on their city.
    const RunResult prompt = RunWith(scenario, Script(kHandOverKey + 1), "olympians,titans");
    EXPECT_EQ(DumpValue(prompt.dump, "phase"), "PlayerTurn");
    EXPECT_EQ(DumpValue(prompt.dump, "CurrentFaction"), "4");
    EXPECT_TRUE(HasLine(prompt.dump, "row 6  DEST/CITY: ?")) << prompt.dump;
    EXPECT_TRUE(HasLine(prompt.dump, "city 15 colour 2 armies 3")) << prompt.dump;
    const RunResult placed = RunWith(scenario, Script(all), "olympians,titans");
    EXPECT_TRUE(HasLine(placed.dump, "city 15 colour 2 armies 12")) << placed.dump;
    EXPECT_EQ(DumpValue(placed.dump, "phase"), "PlayerTurn");
    EXPECT_TRUE(HasLine(placed.dump, "row 7  A-P-S-Q-M-O <H>elp")) << placed.dump;
    // The script's head line gives the same game without the option.
    EXPECT_EQ(RunWith(scenario, Script(all, "players olympians,titans\n"), std::nullopt).dump,
              placed.dump);
    // Without the option, at no key of the same script do the Titans have a
    // prompt: their turn is the computer's, and city 15 never gets the 9.
    for (int keys = 0; keys <= all; ++keys) {
        const RunResult alone = RunWith(scenario, Script(keys), std::nullopt);
        EXPECT_FALSE(DumpValue(alone.dump, "phase") == "PlayerTurn" &&
                     DumpValue(alone.dump, "CurrentFaction") == "4")
            << keys << " keys\n"
            << alone.dump;
        EXPECT_FALSE(HasLine(alone.dump, "row 5       TITANS")) << keys;
        EXPECT_FALSE(HasLine(alone.dump, "city 15 colour 2 armies 12")) << keys;
    }
}

// The same through veldoria-headless --players, as a person runs it.
TEST(SeveralPeople, TheRunnersOptionPlaysTheTitansTurn) {
    const Scenario scenario;
    const fs::path dir = scenario.dir.path();
    std::ofstream(dir / "keys.txt", std::ios::binary) << Script(static_cast<int>(std::size(kKeys)));
    const fs::path tool = BuiltProgram("programs/headless/veldoria-headless");
    const std::vector<std::string> base = {"--dir", dir.string(), "--script",
                                           (dir / "keys.txt").string(), "--dump"};
    auto run = [&](const std::string& dump, std::vector<std::string> extra) {
        std::vector<std::string> args = base;
        args.push_back((dir / dump).string());
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(RunProgram(tool, args, {}, dir / "err.txt"), 0);
        std::ifstream in(dir / dump, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string several = run("several.txt", {"--players", "olympians,titans"});
    EXPECT_TRUE(HasLine(several, "city 15 colour 2 armies 12")) << several;
    EXPECT_TRUE(HasLine(several, "CurrentFaction 4"));
    const std::string alone = run("alone.txt", {});
    EXPECT_FALSE(HasLine(alone, "city 15 colour 2 armies 12")) << alone;
    // A game of several people books nothing in the score table.
    EXPECT_FALSE(fs::exists(dir / "VELDORIA.SCR"));
}

// A saved game of several people loaded from a one-player start is their
// game: its people's turns begin with the hand-over.  The same map saved by
// one player loads as the one-player game.
TEST(SeveralPeople, LoadingTheirSavedGameFromAOnePlayerStartGivesTheirGame) {
    SavedGame saved;
    saved.Level = 3;
    saved.ProductionCentreCount = 3;
    saved.ProductionCentres = {0, 4, 20, 33};
    for (int c = 1; c <= kCities; ++c) {
        saved.Colours[c] = static_cast<std::int16_t>(FactionColour[c % 4 + 1]);
        saved.Armies[c] = 2;
    }
    const std::string keys = "clock 12:00:00.00\nkey L\nkey Space\n";
    for (const bool several : {true, false}) {
        const Scenario scenario;
        std::string why;
        saved.players = several ? *ParsePlayers("olympians,argonauts", why) : Players{};
        std::ofstream(scenario.dir.path() / "VELDORIA.SAV", std::ios::binary)
            << FormatSavedGame(saved);
        const RunResult run = RunWith(scenario, keys, std::nullopt);
        EXPECT_EQ(HasLine(run.dump, "row 7    PRESS ANY KEY"), several) << run.dump;
        EXPECT_EQ(DumpValue(run.dump, "phase"), several ? "TurnStart" : "PlayerTurn");
        if (several) {
            const std::string faction = DumpValue(run.dump, "CurrentFaction");
            EXPECT_TRUE(faction == "1" || faction == "3") << faction;
        }
    }
}

}  // namespace
}  // namespace veldoria::test
