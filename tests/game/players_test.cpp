// Who plays: the players list of the option and of a script's head line,
// its refusals, and the one choice every host makes from the two.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/key_script.h"
#include "session/players_setup.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

// Lists are read in whatever order they are typed, but Text() comes back in faction order, so
// "titans,olympians" gives "olympians,titans" and two spellings of one choice compare equal.
TEST(Players, ListsTheFactionsPeoplePlayInFactionOrder) {
    struct Case {
        const char *list, *text;
        int count;
    };
    for (const Case& c :
         {Case{"olympians", "olympians", 1}, Case{"titans,olympians", "olympians,titans", 2},
          Case{"argonauts,olympians,calydonians,titans", "olympians,calydonians,argonauts,titans",
               4}}) {
        std::string why;
        const std::optional<Players> players = ParsePlayers(c.list, why);
        // ASSERT rather than EXPECT, because the lines below dereference the optional, which must
        // not happen when it is empty.
        ASSERT_TRUE(players) << c.list << ": " << why;
        EXPECT_EQ(players->Text(), c.text);
        EXPECT_EQ(players->Count(), c.count);
        EXPECT_EQ(players->Several(), c.count > 1);
        // Faction 1 is the Olympians, and a list without them is refused, so this holds for every
        // accepted list.
        EXPECT_TRUE(players->IsPerson(1));
    }
}

// Each refusal says what is wrong and names the four factions.
TEST(Players, RefusedListsSayWhyAndNameTheFour) {
    struct Case {
        const char *list, *why;
    };
    // Names must match exactly: a capital letter or a space after the comma makes the name
    // unknown, and the message quotes it with the space kept. Two commas in a row and a trailing
    // comma both count as an empty name, while a wholly empty list has a message of its own.
    for (const Case& c :
         {Case{"titans", "the olympians are missing"},
          Case{"olympians,vikings", "unknown faction 'vikings'"},
          Case{"Olympians", "unknown faction 'Olympians'"},
          Case{"olympians, titans", "unknown faction ' titans'"},
          Case{"olympians,titans,titans", "titans given twice"},
          Case{"olympians,olympians", "olympians given twice"},
          Case{"olympians,,titans", "an empty name in the list"},
          Case{"olympians,", "an empty name in the list"}, Case{"", "no faction is named"}}) {
        std::string why;
        EXPECT_FALSE(ParsePlayers(c.list, why)) << c.list;
        // Position 0 means the message starts with the expected text; the four names below may
        // stand anywhere in it.
        EXPECT_EQ(why.find(c.why), 0u) << c.list << ": " << why;
        for (const char* name : {"olympians", "calydonians", "argonauts", "titans"})
            EXPECT_NE(why.find(name), std::string::npos) << c.list << ": " << why;
    }
}

// The option alone, the script's head alone, both agreeing, neither.
TEST(Players, ChoiceFromTheOptionAndTheScriptsHead) {
    struct Case {
        // nullopt means the option was not given, which is not the same as an empty list, since
        // that is refused.
        std::optional<std::string_view> option;
        const char* script;
        const char* chosen;  // the players' text, or "" when refused
        const char* why;     // the start of the refusal
    };
    const char* withHead = "clock 10:00:00.00\nplayers titans,olympians\nkey 1\n";
    for (const Case& c :
         {Case{std::nullopt, "key 1\n", "olympians", ""},
          Case{"olympians,argonauts", "key 1\n", "olympians,argonauts", ""},
          Case{std::nullopt, withHead, "olympians,titans", ""},
          Case{"olympians,titans", withHead, "olympians,titans", ""},
          Case{"olympians", withHead, "",
               "line 2: the script's players olympians,titans differ from the option's olympians"},
          Case{"olympians,argonauts", withHead, "", "line 2: the script's players"},
          Case{"titans", "key 1\n", "", "the olympians are missing"},
          Case{std::nullopt, "clock 10:00:00.00\nplayers argonauts\n", "",
               "line 2: players: the olympians are missing"},
          Case{"olympians,argonauts", "players olympians,argos\n", "",
               "line 1: players: unknown faction 'argos'"}}) {
        std::string why;
        // A bad faction name in the head line gets through ParseScript, which would otherwise
        // throw out of this test; ChoosePlayers refuses it through why and puts the line number in
        // front.
        const std::optional<Players> players = ChoosePlayers(c.option, ParseScript(c.script), why);
        EXPECT_EQ(players ? players->Text() : "", c.chosen) << c.script << why;
        // An empty expected text is found at position 0 of any string, so this compares something
        // only for refused cases.
        EXPECT_EQ(why.find(c.why), 0u) << c.script << ": " << why;
    }
}

TEST(Players, HeadLineStandsBeforeTheFirstKeyOnce) {
    struct Case {
        const char *script, *error;
    };
    // A wait ends the head of the script just as a key does.
    for (const Case& c :
         {Case{"key 1\nplayers olympians,titans\n", "line 2: players must stand before"},
          Case{"wait 3\nplayers olympians,titans\n", "line 2: players must stand before"},
          Case{"players olympians\nplayers olympians,titans\n",
               "line 2: players is given twice (first at line 1)"},
          Case{"players\n", "line 1: players needs a list of factions"}}) {
        try {
            ParseScript(c.script);
            // Reached only when ParseScript returns without throwing.
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()).find(c.error), 0u) << error.what();
        }
    }
    // The head line is no key and no time: the steps after it are the same.
    const std::vector<ScriptStep> steps = ParseScript("players olympians,titans\nkey 5\n");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Players);
    EXPECT_EQ(steps[0].text, "olympians,titans");
    EXPECT_EQ(steps[1].kind, ScriptStep::Key);
}

TEST(Players, DirectiveOnlyForSeveralPeople) {
    std::string why;
    EXPECT_EQ(PlayersDirective(Players{}), "");
    EXPECT_EQ(PlayersDirective(*ParsePlayers("titans,olympians", why)), "players olympians,titans");
}

// A game is played by hand-over from the script's handover line or, when
// the host asks and the script has none, with an id of its own; never with
// fewer than two people.
TEST(Players, HandOverFromTheScriptsLineOrTheHostsAsking) {
    TempDir dir;
    const std::string several = "players olympians,titans\n";
    const std::string line = "handover 00000000000000a5\n";
    struct Case {
        std::string script;
        bool asked;
        bool taken;
        std::uint64_t id;  // 1: a fresh id, whatever it is
        const char* says;
    };
    const std::vector<Case> cases = {
        {"key 1\n", false, true, 0, ""},
        {several + "key 1\n", false, true, 0, ""},
        {several + line + "key 1\n", false, true, 0xa5, ""},
        {several + line + "key 1\n", true, true, 0xa5, ""},
        {several + "key 1\n", true, true, 1, ""},
        {"key 1\n", true, false, 0, "two or more factions played by people"},
        {"players olympians\n" + line, false, false, 0,
         "line 2: handover: a game played by hand-over needs two or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script + (c.asked ? " (asked)" : ""));
        const std::vector<ScriptStep> steps = ParseScript(c.script);
        HeadlessHost host(0);
        Game game(host, dir.path());
        std::string why;
        // The players come first, because whether hand-over is allowed depends on how many people
        // play.
        ASSERT_TRUE(SetUpPlayers(game, std::nullopt, steps, why)) << why;
        // The result tells whether the setup was accepted, not whether hand-over is on: the first
        // two cases return true and leave the id at 0. A script's own id wins over the host's
        // asking, so a5 stays a5 in the fourth case.
        EXPECT_EQ(SetUpHandOver(game, c.asked, steps, why), c.taken);
        // The id is held both by the game and by its random source, and the two must agree after a
        // refusal too.
        EXPECT_EQ(game.handOverId, game.input.random().gameId());
        if (c.id == 1) {
            // A fresh id can't be predicted, but it must not be 0, the value that stands for no
            // hand-over.
            EXPECT_NE(game.handOverId, 0u);
        } else {
            EXPECT_EQ(game.handOverId, c.id);
        }
        if (!c.taken) {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
    // The id is written as 16 hex digits padded with zeros, the same form as the script line used
    // above.
    EXPECT_EQ(HandOverDirective(0xa5), "handover 00000000000000a5");
}

}  // namespace
}  // namespace veldoria::test
