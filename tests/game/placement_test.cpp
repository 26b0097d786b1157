// The player's placement: city and army numbers typed digit by digit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/map.h"
#include "game/phases.h"
#include "human/placement.h"
#include "tests/game/scenario.h"

namespace veldoria::test {
namespace {

// Olympian cities 7 (3 armies) and 20 (9998); every other city is grey.
struct Placement {
    explicit Placement(int reinforcements) {
        t.SetAll(8, 1);
        t.SetCity(7, 1, 3);
        t.SetCity(20, 1, 9998);
        ClearMessageArea(t.game);
        t.game.state.CurrentFaction = 1;
        t.game.state.Reinforcements = static_cast<std::int16_t>(reinforcements);
    }
    // True when every army was placed before the keys ran out.
    bool Place(const std::vector<std::string>& keys) {
        t.Keys(keys);
        try {
            PlacePlayerArmies(t.game);
            return true;
        } catch (const ScriptEnded&) {
            return false;
        }
    }
    std::string Row(int row) const { return ReadTextRow(t.game.display.screen(), row); }
    TestGame t;
};

TEST(Placement, TypedEntries) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        int tones;
        std::string row4, row6, row8;
    };
    const std::string cityPrompt = " DEST/CITY: ?";
    const std::string armyPrompt = " NUM./ARMIES: ?";
    const std::string five = " ARMIES =  5";
    const Case cases[] = {
        {"a digit above the armies to place",
         {"7", "Enter", "7"},
         1,
         five,
         " DEST/CITY: ? 7",
         armyPrompt},
        {"12 of 5 is refused", {"7", "Enter", "1", "2"}, 1, five, " DEST/CITY: ? 7", armyPrompt},
        {"Enter on an empty army entry places nothing",
         {"7", "Enter", "Enter"},
         0,
         five,
         cityPrompt,
         ""},
        {"00 places nothing", {"7", "Enter", "0", "0", "Enter"}, 0, five, cityPrompt, ""},
        {"a letter in the army entry", {"7", "Enter", "a"}, 1, five, " DEST/CITY: ? 7", armyPrompt},
        {"5, 0 restarts silently", {"5", "0"}, 0, five, cityPrompt, ""},
        {"4, 4 names no city", {"4", "4", "Enter"}, 1, five, cityPrompt, ""},
        {"0 names no city", {"0", "Enter"}, 1, five, cityPrompt, ""},
        {"49 names no city", {"4", "9", "Enter"}, 1, five, cityPrompt, ""},
        // 49 waits for another key too: a digit is the refused third one,
        // where a restart at 49 would take city 7.
        {"4, 9 waits for the next key", {"4", "9", "7", "Enter"}, 2, five, cityPrompt, ""},
        // 45 waits for another key: the third digit and then the empty
        // Enter are refused, where a restart at 45 would take city 1.
        {"4, 5 waits for the next key", {"4", "5", "1", "Enter"}, 2, five, cityPrompt, ""},
        {"0, 7 chooses city 7", {"0", "7", "Enter"}, 0, five, " DEST/CITY: ? 07", armyPrompt},
        {"a third digit", {"0", "0", "7"}, 1, five, cityPrompt, ""},
        {"an enemy city", {"8", "Enter"}, 1, five, cityPrompt, ""},
        {"Enter on an empty city entry", {"Enter"}, 1, five, cityPrompt, ""},
        {"a letter in the city entry", {"x"}, 1, five, cityPrompt, ""},
        {"2 of 5 placed", {"7", "Enter", "2", "Enter"}, 0, " ARMIES =  3", cityPrompt, ""},
        // One left is still one to place: the count shows it and the city
        // question comes again.
        {"4 of 5 placed", {"7", "Enter", "4", "Enter"}, 0, " ARMIES =  1", cityPrompt, ""},
    };
    for (const Case& k : cases) {
        Placement p(5);
        p.t.host.KeepSoundLog();
        EXPECT_FALSE(p.Place(k.keys)) << k.what;
        // Each refusal is the error tone; a silent restart sounds nothing.
        std::string errorTones;
        for (int i = 0; i < k.tones; ++i) errorTones += "0 tone 100 0.5\n";
        EXPECT_EQ(p.t.host.SoundLog(), errorTones) << k.what;
        EXPECT_EQ(p.Row(4), k.row4) << k.what;
        EXPECT_EQ(p.Row(6), k.row6) << k.what;
        EXPECT_EQ(p.Row(8), k.row8) << k.what;
    }
}

TEST(Placement, PlacesUntilNoneRemain) {
    Placement p(5);
    ASSERT_TRUE(p.Place({"7", "Enter", "2", "Enter", "0", "7", "Enter", "3", "Enter"}));
    EXPECT_EQ(p.t.game.state.Armies[7], 8);
    EXPECT_EQ(ArmyLabelOnScreen(p.t.game, 7), "8");
    EXPECT_EQ(p.t.game.display.PIXEL(CityX[7] - 1, CityY[7] - 1), 1);
    // The count line keeps the last number above zero.
    EXPECT_EQ(p.Row(4), " ARMIES =  3");
    EXPECT_EQ(p.t.host.tones, 0u);
}

TEST(Placement, ArmiesStopAtTheCapButAreSpentInFull) {
    Placement p(7);
    EXPECT_FALSE(p.Place({"2", "0", "Enter", "5", "Enter"}));
    EXPECT_EQ(p.t.game.state.Armies[20], 9999);
    EXPECT_EQ(ArmyLabelOnScreen(p.t.game, 20), "9999");
    EXPECT_EQ(p.Row(4), " ARMIES =  2");
}

TEST(Placement, LongCountLineLeavesNoTrace) {
    Placement p(12);
    EXPECT_FALSE(p.Place({"7", "Enter", "5", "Enter"}));
    EXPECT_EQ(p.Row(4), " ARMIES =  7");
}

TEST(PlayerTurn, AnnouncesThenAsksForACity) {
    Placement p(5);
    EXPECT_THROW(PlayerTurn(p.t.game), ScriptEnded);
    EXPECT_EQ(p.t.host.ticksPassed, 18u);  // "YOUR TURN" stands one second
    EXPECT_EQ(p.Row(5), "");
    EXPECT_EQ(p.Row(4), " ARMIES =  5");
    EXPECT_EQ(p.Row(6), " DEST/CITY: ?");
}

}  // namespace
}  // namespace veldoria::test
