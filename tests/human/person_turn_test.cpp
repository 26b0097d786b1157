// A person's turn for a faction other than the Olympians: the player's
// placement, attack and move, played for the Titans on the Titans' cities
// and drawn in their colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/map.h"
#include "human/commands.h"
#include "human/placement.h"
#include "platform/headless/headless_host.h"
#include "tests/human/player_support.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

constexpr int kBlue = 1, kGreen = 2, kRed = 4;

// The Titans' turn in a game of the Olympians and the Titans: Titans 5
// (6 armies) borders Titans 6 (3) and Olympian 4 (1); Argonaut 7 borders 5.
struct TitansTurn {
    TitansTurn() {
        std::string why;
        t.game.players = *ParsePlayers("olympians,titans", why);
        t.game.state.CurrentFaction = 4;
        t.SetCity(5, kGreen, 6);
        t.SetCity(6, kGreen, 3);
        t.SetCity(4, kBlue, 1);
        t.SetCity(7, kRed, 3);
        ClearMessageArea(t.game);
    }
    // The colour under a city's army label, where the label's blanks stand.
    int LabelColour(int city) const {
        return t.game.display.PIXEL(CityX[city] + 30, CityY[city] + 12);
    }
    TestGame t;
};

std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    for (char ch : text) keys.push_back(ch == '\n' ? "Enter" : std::string(1, ch));
    return keys;
}

TEST(PersonsTurn, PlacesOnTheFactionsOwnCitiesOnly) {
    TitansTurn turn;
    TestGame& t = turn.t;
    t.game.state.Reinforcements = 4;
    // The Olympians' 4 is refused with the error tone, then 4 armies on 6.
    t.Keys(Keys("4\n6\n4\n"));
    PlacePlayerArmies(t.game);
    EXPECT_EQ(t.host.tones, 1u);
    EXPECT_EQ(t.game.state.Armies[4], 1);
    EXPECT_EQ(t.game.state.Armies[6], 7);
    EXPECT_EQ(TextAt(t.game, CityX[6], CityY[6] + 10, 1, 15), "7");
    EXPECT_EQ(OwnerColour(t.game, 6), kGreen);
}

TEST(PersonsTurn, AttacksAndMovesFromTheFactionsCities) {
    struct Case {
        const char *name, *keys;
        bool refused;
    };
    // Attack: the Titans' own city is no target; an Olympian source is no
    // source of theirs.  Move: from an Olympian city, or to one, is refused.
    for (const Case& c :
         {Case{"attack own city", "A6\n", true}, Case{"attack from the Olympians", "A7\n4\n", true},
          Case{"move from the Olympians", "M4\n", true},
          Case{"move to the Olympians", "M5\n4\n", true},
          Case{"move between Titans", "M5\n6\n2\n", false}}) {
        TitansTurn turn;
        TestGame& t = turn.t;
        const std::vector<std::string> keys = Keys(c.keys + 1);
        t.Keys(keys);
        const TurnStep step = c.keys[0] == 'A' ? AttackCommand(t.game) : MoveCommand(t.game);
        EXPECT_EQ(step.kind, c.refused ? TurnStep::Prompt : TurnStep::Leave) << c.name;
        EXPECT_EQ(t.host.lastFrequency, 100) << c.name;
        EXPECT_EQ(t.game.state.Armies[5], c.refused ? 6 : 4) << c.name;
        EXPECT_EQ(t.game.state.Armies[6], c.refused ? 3 : 5) << c.name;
        // The labels are drawn again on the Titans' green, not the blue.
        EXPECT_EQ(turn.LabelColour(5), kGreen) << c.name;
        EXPECT_EQ(turn.LabelColour(6), kGreen) << c.name;
    }
}

}  // namespace
}  // namespace veldoria::test
