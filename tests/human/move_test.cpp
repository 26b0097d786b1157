// The move command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/map.h"
#include "human/commands.h"
#include "platform/headless/headless_host.h"
#include "tests/human/player_support.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

// City owners as SetCity takes them. The successful moves all start from cities of faction 1 and a
// source of faction 4 is refused, so these tests count on the fixture having faction 1 on turn.
constexpr int kBlue = 1, kRed = 4;

// Olympian 5 (6 armies) borders Olympian 6 (3 armies), Olympian 4 (1 army)
// and Argonaut 7; Olympian 12 borders none of them.
struct Home {
    // The default of 3 is the figure behind the expected counts, such as 3 + 5 = 8; the limit test
    // passes 9995 instead to start just under 9999.
    explicit Home(int destinationArmies = 3) {
        t.SetCity(5, kBlue, 6);
        t.SetCity(6, kBlue, destinationArmies);
        t.SetCity(4, kBlue, 1);
        t.SetCity(7, kRed, 3);
        t.SetCity(12, kBlue, 4);
    }
    TestGame t;
};

// Gives one key name per character, so "5\n6" becomes "5", "Enter", "6". Named keys other than
// Enter cannot be written this way.
std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    for (char ch : text) keys.push_back(ch == '\n' ? "Enter" : std::string(1, ch));
    return keys;
}

TEST(MoveCommand, CancelledWithoutChange) {
    struct Case {
        const char* name;
        const char* keys;  // "\n" is Enter
    };
    // Each script stops at the key that should cancel. If MoveCommand still wanted input there,
    // the exhausted script would throw ScriptEnded and fail the case. The length cases use numbers
    // that would otherwise be valid: "005" is city 5 and "00001" is one army, yet Enter cancels
    // once the field is full at three or five digits.
    for (auto [name, keys] : {
             Case{"enter on nothing", "\n"},
             {"a letter", "x"},
             {"a key after three digits", "1234"},
             {"enter after three digits", "005\n"},
             {"zero names no city", "0\n"},
             {"above 43", "44\n"},
             {"a source of one army", "4\n"},
             {"a source of another faction", "7\n"},
             {"destination enter on nothing", "5\n\n"},
             {"destination of another faction", "5\n7\n"},
             {"destination not a neighbour", "5\n12\n"},
             {"destination zero", "5\n0\n"},
             {"destination above 43", "5\n99\n"},
             {"enter after HOW MANY", "5\n6\n\n"},
             {"zero armies", "5\n6\n0\n"},
             {"a key after five digits", "5\n6\n000011"},
             {"enter after five digits", "5\n6\n00001\n"},
         }) {
        Home home;
        TestGame& t = home.t;
        t.Keys(Keys(keys));
        EXPECT_EQ(MoveCommand(t.game).kind, TurnStep::Prompt) << name;
        // Exactly one tone per cancellation, whichever of the three questions was being answered.
        EXPECT_EQ(t.host.tones, 1u) << name;
        EXPECT_EQ(t.host.lastFrequency, 100) << name;
        EXPECT_EQ(t.game.state.Armies[5], 6) << name;
        EXPECT_EQ(t.game.state.Armies[6], 3) << name;
    }
}

TEST(MoveCommand, MovesAndEndsTheTurn) {
    struct Case {
        const char* name;
        const char* keys;
        int source, destination;
        std::uint64_t tones;  // refused numbers, then the closing sound
    };
    // In the second case 6 of 6 would empty the city, so it is refused with a tone and the number
    // starts over; 5 then leaves 6 - 5 = 1 and makes 3 + 5 = 8, with a second tone at the end. In
    // "3x2" the x discards the 3, so 2 armies move, not 32.
    for (auto c : {
             Case{"five of six leaves one", "5\n6\n5\n", 1, 8, 1},
             {"all six restarts the number", "5\n6\n6\n5\n", 1, 8, 2},
             {"a letter restarts the number", "5\n6\n3x2\n", 4, 5, 2},
             {"a large number restarts", "5\n6\n9999\n1\n", 5, 4, 2},
             {"leading zeros", "05\n06\n0002\n", 4, 5, 1},
         }) {
        Home home;
        TestGame& t = home.t;
        t.Keys(Keys(c.keys));
        const TurnStep step = MoveCommand(t.game);
        EXPECT_EQ(step.kind, TurnStep::Leave) << c.name;
        EXPECT_EQ(step.next, Phase::NextTurn) << c.name;
        EXPECT_EQ(t.game.state.Armies[5], c.source) << c.name;
        EXPECT_EQ(t.game.state.Armies[6], c.destination) << c.name;
        EXPECT_EQ(t.host.tones, c.tones) << c.name;
        EXPECT_EQ(t.host.lastFrequency, 100) << c.name;
        // The new counts must be on the map when the command returns, 10 pixels below each city's
        // coordinates. The blanks after the digit require the rest of the four cells to hold no
        // white strokes.
        EXPECT_EQ(TextAt(t.game, CityX[5], CityY[5] + 10, 4), std::to_string(c.source) + "   ")
            << c.name;
        EXPECT_EQ(TextAt(t.game, CityX[6], CityY[6] + 10, 4),
                  Row(std::to_string(c.destination)).substr(0, 4))
            << c.name;
    }
}

TEST(MoveCommand, PromptsShowTheDigitsTyped) {
    Home home;
    TestGame& t = home.t;
    // No Enter follows 12, so the command runs out of keys with its three questions still on
    // screen. City 5 can spare only 5 armies, but 12 is still shown because the amount is judged
    // at Enter.
    t.Keys(Keys("5\n6\n12"));
    EXPECT_THROW(MoveCommand(t.game), ScriptEnded);
    EXPECT_EQ(RowText(t.game, 4), Row("MOVE FROM ?: 5"));
    EXPECT_EQ(RowText(t.game, 6), Row("MOVE WHERE ?: 6"));
    EXPECT_EQ(RowText(t.game, 8), Row("HOW MANY ?:12"));
}

TEST(MoveCommand, PastTheLimitBeepsAndEndsTheTurnWithNothingMoved) {
    // 9995 + 5 = 10000 passes the limit. The beep sounds with SoundOff at 0 and at 1, and the
    // closing tone of a completed move is absent even with sound on.
    for (int soundOff : {0, 1}) {
        Home home(9995);
        TestGame& t = home.t;
        t.game.state.SoundOff = static_cast<std::int16_t>(soundOff);
        t.Keys(Keys("5\n6\n5\n"));
        const TurnStep step = MoveCommand(t.game);
        EXPECT_EQ(step.kind, TurnStep::Leave);
        EXPECT_EQ(step.next, Phase::NextTurn);
        EXPECT_EQ(t.host.beeps, 1u) << soundOff;
        EXPECT_EQ(t.host.tones, 0u) << soundOff;
        EXPECT_EQ(t.game.state.Armies[5], 6);
        EXPECT_EQ(t.game.state.Armies[6], 9995);
    }
    // Exactly 9999 is allowed.
    Home home(9995);
    home.t.Keys(Keys("5\n6\n4\n"));
    MoveCommand(home.t.game);
    EXPECT_EQ(home.t.game.state.Armies[6], 9999);
    EXPECT_EQ(home.t.host.beeps, 0u);
}

}  // namespace
}  // namespace veldoria::test
