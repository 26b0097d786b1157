// A game played on a real-time host: who plays it is named in its
// recording's head only when several people play, and the window's title
// then says whose turn it is.
#include "session/play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/recorder.h"
#include "game/players.h"
#include "platform/key_script.h"
#include "session/players_setup.h"
#include "session/runner.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

// A host that is never run: the recording's head is all these tests need.
class IdleHost final : public RealTimeHost {
  public:
    IdleHost() : RealTimeHost(10 * 3600.0, 250) {}
    void Present(const Screen&) override {}
    void Sound(int, double) override {}

  private:
    double RealSeconds() override { return 10 * 3600.0; }
    void Pump(int, bool) override {}
    void Show() override {}
    void ShowChronicle() override {}
};

Players PlayersOf(const char* list) {
    std::string why;
    const auto players = ParsePlayers(list, why);
    EXPECT_TRUE(players) << why;
    return players.value_or(Players{});
}

TEST(PlayedGame, NamesSeveralPlayersInTheRecordingsHeadAndOnePlayerNever) {
    TempDir dir;
    struct Case {
        const char* list;
        const char* head;  // the line after the clock line; "" for none
    };
    for (const Case& c :
         {Case{"olympians", ""}, Case{"olympians,titans", "players olympians,titans"},
          Case{"titans,argonauts,olympians", "players olympians,argonauts,titans"}}) {
        SCOPED_TRACE(c.list);
        IdleHost host;
        PlayedGame played(host, dir.path(), Chronicler::Writes::None);
        const std::string before = played.recording.Text();
        played.SetPlayers(PlayersOf(c.list));
        EXPECT_EQ(played.game.players, PlayersOf(c.list));
        // A one-player game's recording is byte for byte what it was.
        EXPECT_EQ(played.recording.Text(),
                  std::string(c.head).empty() ? before : before + c.head + "\n");
        // The replay takes who plays from the head alone.
        std::string why;
        EXPECT_EQ(ChoosePlayers(std::nullopt, ParseScript(played.recording.Text()), why),
                  PlayersOf(c.list))
            << why;
    }
}

// A game played by hand-over names its id in its recording's head, after
// its players, and a replay of the recording plays with that id.
TEST(PlayedGame, NamesItsHandOverIdInTheRecordingsHead) {
    TempDir dir;
    std::uint64_t first = 0;
    for (int i = 0; i < 2; ++i) {
        IdleHost host;
        PlayedGame played(host, dir.path(), Chronicler::Writes::None);
        played.SetPlayers(PlayersOf("olympians,titans"));
        const std::string before = played.recording.Text();
        std::string why;
        ASSERT_TRUE(played.SetHandOver(NewHandOverId(), why)) << why;
        const std::uint64_t id = played.game.handOverId;
        ASSERT_NE(id, 0u);
        EXPECT_EQ(played.game.input.random().gameId(), id);
        EXPECT_EQ(played.recording.Text(), before + HandOverDirective(id) + "\n");
        const std::vector<ScriptStep> steps = ParseScript(played.recording.Text());
        HeadlessHost replayHost(StartTick(steps));
        WatchedGame watched(replayHost, dir.path(), nullptr);
        ASSERT_TRUE(watched.SetPlayers(steps, why)) << why;
        EXPECT_EQ(watched.game.handOverId, id);
        // Every game gets an id of its own.
        EXPECT_NE(id, first);
        first = id;
    }
    // Not asked, or asked for one person: no hand-over, the head as it was.
    for (const char* list : {"olympians,titans", "olympians"}) {
        SCOPED_TRACE(list);
        IdleHost host;
        PlayedGame played(host, dir.path(), Chronicler::Writes::None);
        played.SetPlayers(PlayersOf(list));
        const std::string before = played.recording.Text();
        const bool asked = std::string_view(list) == "olympians";
        std::string why;
        EXPECT_EQ(played.SetHandOver(asked ? NewHandOverId() : 0, why), !asked);
        EXPECT_EQ(why.empty(), !asked);
        EXPECT_EQ(played.game.handOverId, 0u);
        EXPECT_FALSE(played.game.input.random().FollowsGame());
        EXPECT_EQ(played.recording.Text(), before);
    }
}

// A recording watched is played by the players its head names, and one
// whose players line the game refuses is not played.
TEST(WatchedGame, TakesThePlayersFromTheRecordingsHead) {
    TempDir dir;
    struct Case {
        const char* script;
        bool taken;
        const char* players;
    };
    for (const Case& c :
         {Case{"clock 10:00:00.00\nkey 1\n", true, "olympians"},
          Case{"clock 10:00:00.00\nplayers olympians,titans\nkey 1\n", true, "olympians,titans"},
          Case{"clock 10:00:00.00\nplayers titans\nkey 1\n", false, "olympians"}}) {
        SCOPED_TRACE(c.script);
        const std::vector<ScriptStep> steps = ParseScript(c.script);
        HeadlessHost host(StartTick(steps));
        host.Load(steps);
        WatchedGame watched(host, dir.path(), nullptr);
        std::string why;
        EXPECT_EQ(watched.SetPlayers(steps, why), c.taken) << why;
        EXPECT_EQ(watched.game.players, PlayersOf(c.players));
        if (!c.taken) {
            EXPECT_NE(why.find("line 2"), std::string::npos) << why;
        }
    }
}

// What the rules tell the game played reaches its record through the
// observer in front of it (which keeps the saved game a replay needs).
TEST(PlayedGame, ItsRecordHearsOfEveryBattle) {
    TempDir dir;
    IdleHost host;
    PlayedGame played(host, dir.path(), Chronicler::Writes::None);
    ASSERT_NE(played.game.observer, nullptr);
    played.game.state.CurrentFaction = 4;
    played.game.observer->PhaseBegins(played.game, Phase::ComputerTurn);
    FoughtBattle battle;
    battle.attacker = 4;
    battle.defender = 1;
    battle.city = 12;
    battle.from = 13;
    battle.attackerBefore = 20;
    battle.attackerAfter = 15;
    battle.defenderBefore = 9;
    battle.defenderAfter = 0;
    battle.taken = true;
    played.game.observer->BattleFought(played.game, battle);
    const std::optional<ChronicleBattle> kept = played.chronicler.Now(played.game).biggestBattle;
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, (ChronicleBattle{1, 1, 4, 1, 12, 20, 15, 9, 0, true}));
}

TEST(PromptOf, SaysWhoseTurnItIsOnlyWhenSeveralPeoplePlay) {
    TestGame t;
    t.ShowMap();
    t.game.display.FONT8();
    t.game.display.TEXTCELL("ACTION ?:", 5, 39, 14, 0);
    t.game.phase = Phase::PlayerTurn;
    const std::string prompt = PromptOf(t.game, t.game.display.screen());
    ASSERT_EQ(prompt, "ACTION ?:");
    struct Case {
        const char* list;
        Phase phase;
        int faction;
        const char* said;
    };
    for (const Case& c : {
             Case{"olympians", Phase::PlayerTurn, 1, "ACTION ?:"},
             Case{"olympians", Phase::ComputerTurn, 4, "ACTION ?:"},
             Case{"olympians,titans", Phase::PlayerTurn, 4, "Titans' turn; ACTION ?:"},
             Case{"olympians,titans", Phase::TurnStart, 1, "Olympians' turn; ACTION ?:"},
             Case{"olympians,titans", Phase::ComputerTurn, 2, "Calydonians' turn; ACTION ?:"},
             // Before the first turn (the who-plays-first draw) and after
             // the game: no one's turn.
             Case{"olympians,titans", Phase::NewGame, 3, "ACTION ?:"},
             Case{"olympians,titans", Phase::RecordResult, 4, "ACTION ?:"},
             Case{"olympians,titans", Phase::PlayerTurn, 0, "ACTION ?:"},
         }) {
        SCOPED_TRACE(std::string(c.list) + " " + PhaseName(c.phase));
        t.game.players = PlayersOf(c.list);
        t.game.phase = c.phase;
        t.game.state.CurrentFaction = static_cast<std::int16_t>(c.faction);
        EXPECT_EQ(PromptOf(t.game, t.game.display.screen()), c.said);
    }
}

}  // namespace
}  // namespace veldoria::test
