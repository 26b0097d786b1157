// The attack command, the battle and its two ends.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/map.h"
#include "human/battle.h"
#include "human/commands.h"
#include "platform/headless/headless_host.h"
#include "platform/random.h"
#include "tests/human/player_support.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

// Types attacks on a small front around cities 5 and 14 and checks armies, owners, tones, message
// rows and pixels. An attack runs from the target entry and the source entry through batches of
// rounds, each followed by a question, until the player stops, the target falls or the source is
// down to one army. A die depends on the generator's state and on the clock, so tests that need a
// given result choose the state for the tick of the first round, 3 ticks after the command starts.
// Nothing may use the clock or the generator in between.
constexpr int kBlue = 1, kGrey = 8, kRed = 4;

TEST(BatchSize, FirstMatchingRowCounts) {
    struct Case {
        int target, source, rounds;
    };
    // The rows fit one order of checks: fewer than 12 armies in all give 1 round, and after that
    // the target alone decides, with steps at 5, 25, 100 and 150. So 5 against 7 makes 12 and
    // gives 7 rounds, while 6 against 5 makes 11 and gives 1.
    for (auto [target, source, rounds] : {Case{5, 5, 1},
                                          {1, 10, 1},
                                          {6, 5, 1},
                                          {4, 8, 2},
                                          {4, 40, 2},
                                          {5, 7, 7},
                                          {24, 24, 7},
                                          {25, 25, 18},
                                          {30, 40, 18},
                                          {99, 99, 18},
                                          {100, 100, 31},
                                          {149, 200, 31},
                                          {150, 150, 39},
                                          {9999, 9999, 39}})
        EXPECT_EQ(BatchSize(target, source), rounds) << target << " against " << source;
}

TEST(ApplyRound, TheLowerOrEqualDefenderDieCostsTheTarget) {
    struct Case {
        int target, source, attackerDie, defenderDie, targetAfter, sourceAfter;
    };
    // The attacker must roll strictly higher: 2 to 1 costs the target an army, 3 to 3 costs the
    // source one. Just one side loses in a round.
    for (auto c : {Case{5, 5, 6, 1, 4, 5},
                   {5, 5, 2, 1, 4, 5},
                   {5, 5, 3, 3, 5, 4},
                   {5, 5, 6, 6, 5, 4},
                   {5, 5, 1, 6, 5, 4},
                   // A count never goes below 0.
                   {0, 5, 6, 1, 0, 5}}) {
        GameState state;
        state.Armies[14] = static_cast<std::int16_t>(c.target);
        state.Armies[5] = static_cast<std::int16_t>(c.source);
        ApplyRound(state, 14, 5, c.attackerDie, c.defenderDie);
        EXPECT_EQ(state.Armies[14], c.targetAfter) << c.attackerDie << ":" << c.defenderDie;
        EXPECT_EQ(state.Armies[5], c.sourceAfter) << c.attackerDie << ":" << c.defenderDie;
    }
}

// City 5 is the Olympians' with its neighbours 6 (Olympian), 14 (Argonaut),
// 4 (Calydonian); 12 (Argonaut) borders none of them.
struct Front {
    // The defaults let the attack go ahead: 6 armies in city 5 against 4 in city 14.
    explicit Front(int sourceArmies = 6, int targetArmies = 4) {
        t.SetCity(5, kBlue, sourceArmies);
        t.SetCity(6, kBlue, 3);
        t.SetCity(14, kRed, targetArmies);
        t.SetCity(4, kGrey, 2);
        // A red city that can be named as the source, to show that only an Olympian one is taken.
        t.SetCity(13, kRed, 2);
        t.SetCity(12, kRed, 2);
    }
    // Attack 14 from 5 with the first round's dice chosen.
    void ChooseFirstRound(const std::function<bool(Dice)>& want) {
        // The battle waits 3 ticks before its first round.
        t.game.input.random().state = StateGiving(t.game.input.Ticks() + 3, want);
    }
    TestGame t;
};

TEST(AttackCommand, CancelledOrRefusedWithoutChange) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int sourceArmies, targetArmies, frequency;
    };
    // The two entries differ: a target above 43 is refused at its second digit, a source above 43
    // only at Enter. The last two rows refuse the attack itself: the source needs at least as many
    // armies as the target, and a single army may not leave its city even against one.
    const std::vector<Case> cases = {
        {"enter on nothing", {"Enter"}, 6, 4, 100},
        {"a letter", {"x"}, 6, 4, 100},
        {"above 43 at the second digit", {"4", "5"}, 6, 4, 100},
        {"a third digit", {"1", "0", "0"}, 6, 4, 100},
        {"zero names no city", {"0", "Enter"}, 6, 4, 100},
        {"double zero names no city", {"0", "0", "Enter"}, 6, 4, 100},
        {"own city", {"6", "Enter"}, 6, 4, 100},
        {"source enter on nothing", {"1", "4", "Enter", "Enter"}, 6, 4, 100},
        {"source letter", {"1", "4", "Enter", "5", "x"}, 6, 4, 100},
        {"source third digit", {"1", "4", "Enter", "0", "0", "5"}, 6, 4, 100},
        {"source zero", {"1", "4", "Enter", "0", "Enter"}, 6, 4, 100},
        {"source above 43", {"1", "4", "Enter", "4", "4", "Enter"}, 6, 4, 100},
        {"not a neighbour", {"1", "2", "Enter", "5", "Enter"}, 6, 4, 100},
        {"source not Olympian", {"1", "4", "Enter", "1", "3", "Enter"}, 6, 4, 100},
        {"three cannot attack four", {"1", "4", "Enter", "5", "Enter"}, 3, 4, 200},
        {"one army cannot attack", {"1", "4", "Enter", "5", "Enter"}, 1, 1, 200},
    };
    for (const Case& c : cases) {
        Front front(c.sourceArmies, c.targetArmies);
        TestGame& t = front.t;
        // The log has to be on before the command sounds its tone.
        t.host.KeepSoundLog();
        t.Keys(c.keys);
        EXPECT_EQ(AttackCommand(t.game).kind, TurnStep::Prompt) << c.name;
        // One tone tells the refusal (200 Hz) from the error (100 Hz).
        EXPECT_EQ(t.host.SoundLog(), "0 tone " + std::to_string(c.frequency) + " 0.5\n") << c.name;
        EXPECT_EQ(t.game.state.Armies[5], c.sourceArmies) << c.name;
        EXPECT_EQ(t.game.state.Armies[14], c.targetArmies) << c.name;
        EXPECT_EQ(OwnerColour(t.game, 14), kRed) << c.name;
    }
}

TEST(AttackCommand, FortyFourCancelsAtOnceAndLeavesTheNextKey) {
    Front front;
    TestGame& t = front.t;
    t.Keys({"4", "4", "x"});
    EXPECT_EQ(AttackCommand(t.game).kind, TurnStep::Prompt);
    EXPECT_EQ(t.host.tones, 1u);
    // The command takes no Enter after 44, so "x" is still unread; GETKEY hands it over as a
    // capital.
    EXPECT_EQ(t.game.input.GETKEY(""), 'X');
}

TEST(AttackCommand, EntriesShowTheDigitsTyped) {
    Front front;
    TestGame& t = front.t;
    t.Keys({"1", "4", "Enter", "5"});
    // The keys run out in the middle of the source entry, and the exception leaves the screen as
    // it stood at that moment.
    EXPECT_THROW(AttackCommand(t.game), ScriptEnded);
    EXPECT_EQ(RowText(t.game, 4), Row("CITY/ATTACK ?: 14"));
    EXPECT_EQ(RowText(t.game, 6), Row("  CITY/FROM ?: 5"));
}

TEST(Battle, BatchesBetweenQuestions) {
    // The source comes first here, while BatchSize takes the target first. With 60 against 24 the
    // target's size gives 7 rounds, which leave 84 - 7 = 77 armies whatever the dice say.
    struct Case {
        int source, target, rounds;
    };
    // None of these can end in a conquest or a lost war within the batch,
    // so exactly the batch's rounds are fought before the question.
    for (auto [source, target, rounds] :
         {Case{4, 4, 1}, Case{5, 5, 1}, {40, 30, 18}, {20, 4, 2}, {60, 24, 7}, {200, 150, 39}}) {
        Front front(source, target);
        TestGame& t = front.t;
        const std::uint64_t tones = t.host.tones;
        t.Keys({"1", "4", "Enter", "5", "Enter", "N"});
        EXPECT_EQ(AttackCommand(t.game).kind, TurnStep::Prompt);
        const GameState& state = t.game.state;
        // Every round costs exactly one army on one side or the other, so the sum tells the number
        // of rounds without fixing any dice.
        EXPECT_EQ(state.Armies[5] + state.Armies[14], source + target - rounds) << source;
        // One tone sounds for each round.
        EXPECT_EQ(t.host.tones, tones + rounds) << source;
        EXPECT_EQ(RowText(t.game, 6), Row(" AGAIN ? Y/N"));
        EXPECT_EQ(RowText(t.game, 8), Row(SignedText(state.Armies[5]) + " ARMIES"));
        // The 13 blanks drawn after the answer cover only the start of the
        // battle line " 5 ATTACKING 14   ".
        EXPECT_EQ(RowText(t.game, 4), Row(std::string(13, ' ') + "14"));
        // The labels show the counts left.
        EXPECT_EQ(TextAt(t.game, CityX[5], CityY[5] + 10, 4),
                  Row(NumberText(state.Armies[5])).substr(0, 4));
        // The expected text is padded with blanks to four characters, so digits of a longer old
        // count must have been wiped too.
        EXPECT_EQ(TextAt(t.game, CityX[14], CityY[14] + 10, 4),
                  Row(NumberText(state.Armies[14])).substr(0, 4));
    }
}

TEST(Battle, YesFightsTheNextBatch) {
    Front front(5, 5);
    TestGame& t = front.t;
    t.Keys({"1", "4", "Enter", "5", "Enter", "y", "Y", "n"});
    EXPECT_EQ(AttackCommand(t.game).kind, TurnStep::Prompt);
    // The sums 10, 9 and 8 are all below 12, so three batches of one round are fought: 10 - 3 = 7.
    // Neither side can fall below 2, so the battle cannot end early.
    EXPECT_EQ(t.game.state.Armies[5] + t.game.state.Armies[14], 7);
}

TEST(Battle, EachBatchIsCountedAfreshAtTheSizeOfItsStart) {
    // After a "Y" the rounds are counted from 0 again, up to the batch size
    // the armies then give.  None of these battles can end before the second
    // question.
    struct Case {
        const char* what;
        int source, target, rounds;
    };
    // With 60 against 24 the target still has at least 17 after the first 7 rounds, so the second
    // batch is 7 again. With 8 against 4 the sum is 12, which gives 2 rounds; the 10 left are
    // below 12 and give 1.
    const Case cases[] = {
        {"two batches of 7", 60, 24, 14},
        {"2 rounds, then 1: the armies have fallen below 12", 8, 4, 3},
    };
    for (const Case& c : cases) {
        Front front(c.source, c.target);
        TestGame& t = front.t;
        const std::uint64_t tones = t.host.tones;
        t.Keys({"1", "4", "Enter", "5", "Enter", "Y", "N"});
        EXPECT_EQ(AttackCommand(t.game).kind, TurnStep::Prompt) << c.what;
        const GameState& state = t.game.state;
        EXPECT_EQ(state.Armies[5] + state.Armies[14], c.source + c.target - c.rounds) << c.what;
        EXPECT_EQ(t.host.tones, tones + static_cast<std::uint64_t>(c.rounds)) << c.what;
        EXPECT_EQ(RowText(t.game, 6), Row(" AGAIN ? Y/N")) << c.what;
    }
}

TEST(Battle, FirstRoundDice) {
    struct Case {
        const char* name;
        std::function<bool(Dice)> want;
        int sourceAfter, targetAfter;
    };
    const std::vector<Case> cases = {
        {"tie costs the attacker", [](Dice d) { return d.attacker == d.defender; }, 4, 5},
        {"higher attacker", [](Dice d) { return d.attacker > d.defender; }, 5, 4},
        {"higher defender", [](Dice d) { return d.attacker < d.defender; }, 4, 5},
    };
    for (const Case& c : cases) {
        // 10 armies in all make a batch of one round, so the counts at the question show the
        // result of the chosen dice alone.
        Front front(5, 5);
        TestGame& t = front.t;
        front.ChooseFirstRound(c.want);
        t.Keys({"1", "4", "Enter", "5", "Enter", "N"});
        AttackCommand(t.game);
        EXPECT_EQ(t.game.state.Armies[5], c.sourceAfter) << c.name;
        EXPECT_EQ(t.game.state.Armies[14], c.targetAfter) << c.name;
        EXPECT_EQ(RowText(t.game, 8), Row(SignedText(c.sourceAfter) + " ARMIES")) << c.name;
    }
}

// The pixels reachable from (x, y) without crossing white: a city's area.
std::set<std::pair<int, int>> AreaOf(const Game& game, int x, int y) {
    // A flood fill with its own stack, so a large area cannot exhaust the call stack. A pixel is
    // left out if it is off the screen (a negative colour), white, or already in the set; the last
    // of these makes the loop end.
    std::set<std::pair<int, int>> area;
    std::vector<std::pair<int, int>> todo = {{x, y}};
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        const int colour = game.display.PIXEL(px, py);
        if (colour < 0 || colour == 15 || !area.insert({px, py}).second) continue;
        todo.insert(todo.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    return area;
}

bool Inside(int x, int y, int x1, int y1, int x2, int y2) {
    // Both edges belong to the box: x to x + 31 is 32 pixels wide.
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

TEST(Conquest, TheWholeAreaTurnsBlueAndNothingElseChanges) {
    // 7 armies in all make one round, and the chosen win takes the target from 1 to 0, so the city
    // falls at once.
    Front front(6, 1);
    TestGame& t = front.t;
    front.ChooseFirstRound([](Dice d) { return d.attacker > d.defender; });
    // The fill starts just outside the corner of the label, because the white of the label's text
    // would stop it. It has to run before the attack, while the area is still in its old state.
    const auto area = AreaOf(t.game, CityX[14] - 1, CityY[14] - 1);
    // A copy, since the attack draws on the live screen.
    const Screen before = t.game.display.screen();
    const std::uint64_t tones = t.host.tones;
    // Move in: 0 restarts silently, all six or a letter or nothing sound the
    // error, 3 moves in.
    t.Keys(
        {"1", "4", "Enter", "5", "Enter", "0", "Enter", "6", "Enter", "x", "Enter", "3", "Enter"});
    EXPECT_EQ(AttackCommand(t.game).kind, TurnStep::Prompt);
    EXPECT_EQ(t.game.state.Armies[14], 3);
    EXPECT_EQ(t.game.state.Armies[5], 3);
    EXPECT_EQ(OwnerColour(t.game, 14), kBlue);
    // A battle round, three refused entries and the closing tone.
    EXPECT_EQ(t.host.tones, tones + 5);
    EXPECT_EQ(t.host.lastFrequency, 100);

    const int labelX = CityX[14], labelY = CityY[14];
    for (auto [x, y] : area) {
        const int now = t.game.display.PIXEL(x, y);
        const bool inLabel = Inside(x, y, labelX, labelY, labelX + 31, labelY + 17);
        // White is allowed only inside the label, which spans the city number and, 10 pixels below
        // it, the army count.
        EXPECT_TRUE(now == kBlue || (inLabel && now == 15)) << x << "," << y << " is " << now;
    }
    const Screen& after = t.game.display.screen();
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            // These are the places the command may write to: the area, the two labels, the message
            // rows and the faction panel.
            if (area.count({x, y}) || Inside(x, y, labelX, labelY, labelX + 31, labelY + 17) ||
                Inside(x, y, CityX[5], CityY[5] + 10, CityX[5] + 31, CityY[5] + 17) ||
                Inside(x, y, 301, 17, 457, 66) || Inside(x, y, 480, 23, 627, 75))
                continue;
            const std::size_t i = static_cast<std::size_t>(y) * kScreenWidth + x;
            // Stops at the first difference; a wrongly filled area would otherwise report
            // thousands of pixels.
            ASSERT_EQ(after.pixels[i], before.pixels[i]) << x << "," << y;
        }
    EXPECT_EQ(TextAt(t.game, labelX, labelY + 10, 4), "3   ");
    EXPECT_EQ(TextAt(t.game, CityX[5], CityY[5] + 10, 4), "3   ");
    // The faction panel counts the conquest: 3 Olympian cities now.
    EXPECT_EQ(TextAt(t.game, 480, 23, 2, 1), "3 ");
}

TEST(Conquest, TheMoveInEntryTakesAtMostFourDigits) {
    // A fifth digit is taken, and the key after it refused, Enter included.
    struct Case {
        const char* what;
        std::vector<std::string> entry;
        int movedIn;
        std::uint64_t refused;
    };
    // In the second row the fifth digit is accepted without a sound, but the Enter after it is
    // refused with one tone and the entry starts afresh, so the 3 typed next is what moves in.
    const Case cases[] = {
        {"four digits", {"0", "0", "0", "1", "Enter"}, 1, 0},
        {"five digits, then Enter", {"0", "0", "0", "0", "1", "Enter", "3", "Enter"}, 3, 1},
    };
    for (const Case& c : cases) {
        Front front(6, 1);
        TestGame& t = front.t;
        front.ChooseFirstRound([](Dice d) { return d.attacker > d.defender; });
        // The log tells tones apart by length, which the plain counter cannot do.
        t.host.KeepSoundLog();
        std::vector<std::string> keys = {"1", "4", "Enter", "5", "Enter"};
        keys.insert(keys.end(), c.entry.begin(), c.entry.end());
        t.Keys(keys);
        EXPECT_EQ(AttackCommand(t.game).kind, TurnStep::Prompt) << c.what;
        EXPECT_EQ(t.game.state.Armies[14], c.movedIn) << c.what;
        EXPECT_EQ(t.game.state.Armies[5], 6 - c.movedIn) << c.what;
        std::uint64_t errorTones = 0;
        // Moving on by one character after each match finds the next tone. The conquest's closing
        // tone has 100 Hz too, but the first row expects no match, so only refusals are counted.
        for (std::size_t at = 0;
             (at = t.host.SoundLog().find("tone 100 0.5", at)) != std::string::npos; ++at)
            ++errorTones;
        EXPECT_EQ(errorTones, c.refused) << c.what;
    }
}

TEST(Conquest, FromTwoArmiesOneMovesInWithoutAQuestion) {
    // One army must stay in the source, so 2 leave just 1 to move and there is nothing to ask.
    Front front(2, 1);
    TestGame& t = front.t;
    front.ChooseFirstRound([](Dice d) { return d.attacker > d.defender; });
    // No number is typed for the move. If the question came up, the keys would run out and the
    // command would throw.
    t.Keys({"1", "4", "Enter", "5", "Enter"});
    EXPECT_EQ(AttackCommand(t.game).kind, TurnStep::Prompt);
    EXPECT_EQ(t.game.state.Armies[14], 1);
    EXPECT_EQ(t.game.state.Armies[5], 1);
    EXPECT_EQ(OwnerColour(t.game, 14), kBlue);
    EXPECT_NE(RowText(t.game, 6), Row("MOVE/MANY ?:"));
}

TEST(Conquest, AnEmptyDefenderFallsAndNoCountGoesBelowZero) {
    struct Case {
        const char* name;
        std::function<bool(Dice)> want;
        int sourceAfter, targetAfter;
    };
    const std::vector<Case> cases = {
        {"attacker wins the round", [](Dice d) { return d.attacker > d.defender; }, 1, 1},
        // The source is left with 1 army and none to spare: nobody moves in.
        {"attacker loses the round", [](Dice d) { return d.attacker <= d.defender; }, 1, 0},
    };
    for (const Case& c : cases) {
        // A round is fought even against an empty city: the source pays for a lost one, dropping
        // from 2 to 1, and the city falls either way.
        Front front(2, 0);
        TestGame& t = front.t;
        front.ChooseFirstRound(c.want);
        t.Keys({"1", "4", "Enter", "5", "Enter"});
        EXPECT_EQ(AttackCommand(t.game).kind, TurnStep::Prompt) << c.name;
        EXPECT_EQ(OwnerColour(t.game, 14), kBlue) << c.name;
        EXPECT_EQ(t.game.state.Armies[5], c.sourceAfter) << c.name;
        EXPECT_EQ(t.game.state.Armies[14], c.targetAfter) << c.name;
    }
}

// A random state whose first rounds, fought at the given tick without any
// wait between them, all cost the attacker an army.
std::uint32_t StateLosingRounds(std::uint32_t ticks, int rounds) {
    // No wait between the rounds means one tick for all of them, so the seconds are worked out
    // once.
    const double seconds = ReseedSeconds(ticks);
    for (std::uint32_t state = 0; state < 256; ++state) {
        Random random;
        random.state = state;
        bool allLost = true;
        for (int r = 0; r < rounds && allLost; ++r) {
            // The generator is mixed before each die, the attacker's first. This must follow the
            // order of the battle, or the state found would give other dice there.
            random.Mix(seconds);
            const int attacker = random.Below(6) + 1;
            random.Mix(seconds);
            // A tie counts as lost, as in ApplyRound.
            allLost = random.Below(6) + 1 >= attacker;
        }
        if (allLost) return state;
    }
    // Marks the test as failed but lets it run on, so the checks that follow may fail as well.
    ADD_FAILURE() << "no random state loses " << rounds << " rounds at tick " << ticks;
    return 0;
}

TEST(LostWar, TheSourcePassesToTheDefenderAndTheTurnEnds) {
    struct Case {
        const char* name;
        int source, target, soundOff;
    };
    // 7 against 5 fights batches of 7: the sixth lost round ends the battle
    // at once, in the middle of the batch.  With 2 against 1 both cities
    // stand at 1 after the round, and it is still a lost war.
    for (auto c : {Case{"one round", 2, 2, 0},
                   {"sound off", 2, 2, 1},
                   {"both down to one", 2, 1, 0},
                   {"in the middle of a batch", 7, 5, 0}}) {
        Front front(c.source, c.target);
        TestGame& t = front.t;
        t.game.state.SoundOff = static_cast<std::int16_t>(c.soundOff);
        // The war is lost when the source is down to 1 army: 2 armies last one round, 7 last six.
        const int rounds = c.source - 1;
        // The 3 ticks are the wait before the first round.
        t.game.input.random().state = StateLosingRounds(t.game.input.Ticks() + 3, rounds);
        const std::uint64_t tones = t.host.tones;
        // No answer to the question is queued, because the battle must end before it is asked.
        t.Keys({"1", "4", "Enter", "5", "Enter"});
        const TurnStep step = AttackCommand(t.game);
        EXPECT_EQ(step.kind, TurnStep::Leave) << c.name;
        EXPECT_EQ(step.next, Phase::NextTurn) << c.name;
        EXPECT_EQ(OwnerColour(t.game, 5), kRed) << c.name;
        // The first pixel lies just left of the label, in the city's area; the next check looks
        // inside the label, whose background must change colour as well.
        EXPECT_EQ(t.game.display.PIXEL(CityX[5] - 1, CityY[5]), kRed) << c.name;
        EXPECT_EQ(t.game.display.PIXEL(CityX[5], CityY[5] + 10), kRed) << c.name;
        // The last army stays in the city and now counts for its new owner.
        EXPECT_EQ(t.game.state.Armies[5], 1) << c.name;
        // The defender lost no round, and none of its armies move over.
        EXPECT_EQ(t.game.state.Armies[14], c.target) << c.name;
        EXPECT_EQ(TextAt(t.game, CityX[5], CityY[5], 2), "5 ") << c.name;
        // The battle's text must be wiped before the turn passes on.
        for (int row : {4, 5, 6, 8}) EXPECT_EQ(RowText(t.game, row), Row("")) << c.name << row;
        // The rounds, the error, the two lost-war tones; none with sound off.
        EXPECT_EQ(t.host.tones, tones + (c.soundOff ? 0 : rounds + 3)) << c.name;
    }
}

}  // namespace
}  // namespace veldoria::test
