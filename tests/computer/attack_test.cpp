// The computer's attack phase: targets, the attack rules, battles,
// conquests and their garrisons, and the follow-up marks.
#include <gtest/gtest.h>

#include <vector>

#include "computer/computer.h"
#include "game/map.h"
#include "tests/computer/support.h"

namespace veldoria::test {
namespace {

constexpr int kFaction = 2;  // the Calydonians
constexpr int kOwn = 8;
constexpr int kForeign = 4;

TEST(EvaluateAttacker, FirstWeakestIsTargetLastStrongestSetsTheGarrison) {
    struct Case {
        const char* what;
        int attacker;
        std::vector<std::pair<int, int>> foreign;  // city, armies
        AttackerView expected;
    };
    const std::vector<Case> cases = {
        {"23: 21 comes before 26", 23, {{21, 3}, {26, 3}}, {true, 21, 26, 3}},
        {"one foreign neighbour is both", 5, {{14, 1}}, {true, 14, 14, 1}},
        {"16 walks 13, 12, 18, 15, 17", 16, {{12, 5}, {18, 7}, {17, 7}}, {true, 12, 17, 7}},
        {"4 walks 6 before 3", 4, {{3, 2}, {6, 2}}, {true, 6, 3, 2}},
        {"no foreign neighbour", 1, {}, {false, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TestGame t;
        t.SetAll(kOwn, 1);
        for (auto [city, armies] : c.foreign) t.SetCity(city, kForeign, armies);
        const AttackerView view = EvaluateAttacker(t.game, c.attacker, kOwn);
        EXPECT_EQ(view.hasForeign, c.expected.hasForeign) << c.what;
        EXPECT_EQ(view.target, c.expected.target) << c.what;
        EXPECT_EQ(view.strongest, c.expected.strongest) << c.what;
        EXPECT_EQ(view.most, c.expected.most) << c.what;
    }
}

TEST(ComputerAttacks, TheFiveRules) {
    struct Case {
        int m, q, a, t;
        bool attacks;
    };
    const std::vector<Case> cases = {
        {1, 1, 10, 5, true},
        {2, 1, 10, 5, false},
        {3, 1, 10, 5, true},
        {4, 4, 10, 5, true},
        {5, 1, 10, 5, true},
        {3, 1, 9, 5, true},
        {3, 1, 8, 5, false},
        {4, 1, 8, 5, false},
        {4, 2, 8, 5, true},
        {5, 1, 5, 5, false},
        {1, 1, 9, 5, false},
        {2, 1, 11, 5, true},
        // Fewer than 2 armies never attack, although rules 3 and 4 would
        // let them: a lost round would leave the city empty or below.
        {3, 1, 1, 1, false},
        {4, 4, 1, 2, false},
        {1, 1, 0, 0, false},
        {3, 1, 2, 1, true},
    };
    for (auto [m, q, a, t, attacks] : cases)
        EXPECT_EQ(ComputerAttacks(m, q, a, t), attacks) << m << " q" << q << " " << a << "/" << t;
}

TEST(Battle, GoesOnWhileStrongAndPausesWhenClose) {
    struct Going {
        int e, a, t;
        bool on;
    };
    for (auto [e, a, t, on] : {Going{1, 9, 5, false}, Going{2, 9, 5, false}, Going{1, 4, 2, true},
                               Going{2, 4, 2, false}, Going{2, 5, 2, true}, Going{1, 3, 0, false}})
        EXPECT_EQ(BattleGoesOn(e, a, t), on) << e << " " << a << "/" << t;
    struct Pausing {
        int w, a, t;
        bool pause;
    };
    for (auto [w, a, t, pause] :
         {Pausing{1, 9, 1, true}, Pausing{2, 9, 1, true}, Pausing{1, 20, 4, true},
          Pausing{2, 20, 4, false}, Pausing{1, 20, 5, false}, Pausing{2, 9, 0, true},
          Pausing{1, 10, 9, false}})
        EXPECT_EQ(RoundPauses(w, a, t), pause) << w << " " << a << "/" << t;
}

TEST(ConquestGarrison, TheSixRules) {
    struct Case {
        const char* what;
        int a;
        bool onlyForeign;
        int most;
        bool frontier;
        Garrison expected;
    };
    const std::vector<Case> cases = {
        {"frontier, over 50", 60, true, 0, IsFrontierCity(5), {48, 12}},
        {"inner city 6", 60, true, 0, IsFrontierCity(6), {58, 2}},
        {"26 is listed", 60, true, 0, IsFrontierCity(26), {48, 12}},
        {"34 is not", 60, true, 0, IsFrontierCity(34), {58, 2}},
        {"frontier, exactly 50", 50, true, 0, true, {44, 6}},
        {"frontier, over 18", 19, true, 0, true, {13, 6}},
        {"frontier, exactly 18", 18, true, 0, true, {14, 4}},
        {"frontier, over 10", 11, true, 0, true, {7, 4}},
        {"frontier, 10", 10, true, 0, true, {8, 2}},
        {"only foreign, 2 left", 2, true, 1, true, {1, 1}},
        {"strongest other held 7", 20, false, 7, true, {13, 7}},
        {"no more than M", 7, false, 7, true, {1, 6}},
    };
    for (const Case& c : cases) {
        const Garrison g = ConquestGarrison(c.a, c.onlyForeign, c.most, c.frontier);
        EXPECT_EQ(g.conquered, c.expected.conquered) << c.what;
        EXPECT_EQ(g.attacker, c.expected.attacker) << c.what;
    }
}

// The draws of a phase up to the first battle's two dice.
struct Opening {
    int k, h, m, q, u, v;
};
Opening OpeningDraws(Draws& d) {
    Opening o{};
    d.Reseed();
    o.k = d.Draw(14);
    o.h = d.Draw(2) + 3;
    o.m = d.Draw(5);
    o.q = d.Draw(4);
    o.u = d.Draw(6);
    d.Reseed();
    o.v = d.Draw(6);
    return o;
}

// Everything the Calydonians' with one army, except the attacker and its
// foreign neighbours.
void Arena(TestGame& t, int attacker, int armies, std::initializer_list<CitySetting> foreign) {
    PaintMap(t, kOwn, 1, foreign);
    t.SetCity(attacker, kOwn, armies);
    t.game.state.FastMode = 1;
}

TEST(ComputerAttackPhase, ThirteenMeansNoAttackAtAll) {
    TestGame t;
    Arena(t, 5, 60, {{14, kForeign, 1}});
    UseDraws(t.game, [](Draws& d) { return OpeningDraws(d).k == 13; });
    const auto armies = t.game.state.Armies;
    const auto pixels = t.game.display.screen().pixels;
    ComputerAttackPhase(t.game, kFaction);
    EXPECT_EQ(t.game.state.Armies, armies);
    EXPECT_TRUE(t.game.display.screen().pixels == pixels);
}

TEST(ComputerAttackPhase, ACandidateNeedsMoreThanTheThreshold) {
    // City 5 with 5 armies beside an empty foreign city: it attacks only
    // when the threshold h is 4.
    for (int h : {4, 5}) {
        TestGame t;
        Arena(t, 5, 5, {{14, kForeign, 0}});
        UseDraws(t.game, [h](Draws& d) {
            const Opening o = OpeningDraws(d);
            return o.k != 13 && o.h == h;
        });
        ComputerAttackPhase(t.game, kFaction);
        EXPECT_EQ(OwnerColour(t.game, 14), h == 4 ? kOwn : kForeign) << "h " << h;
    }
}

TEST(ComputerAttackPhase, ConquestLeavesTheGarrisonOfItsRule) {
    // The target holds no army, so it falls after one round whichever die
    // wins: a defender at 0 never drops below 0.
    struct Case {
        int attacker, armies;
        std::vector<CitySetting> foreign;
        int target, kept;
    };
    const std::vector<Case> cases = {
        {5, 60, {{14, kForeign, 0}}, 14, 12},
        {6, 60, {{7, kForeign, 0}}, 7, 2},
        {26, 60, {{25, kForeign, 0}}, 25, 12},
        {34, 60, {{35, kForeign, 0}}, 35, 2},
        {5, 20, {{14, kForeign, 0}, {40, kForeign, 7}}, 14, 7},
        {5, 7, {{14, kForeign, 0}, {40, kForeign, 7}}, 14, -1},  // keeps a - 1
    };
    for (const Case& c : cases) {
        for (bool attackerWins : {true, false}) {
            TestGame t;
            t.SetAll(kOwn, 1);
            for (const CitySetting& s : c.foreign) t.SetCity(s.city, s.colour, s.armies);
            t.SetCity(c.attacker, kOwn, c.armies);
            DrawFactionPanel(t.game);
            t.game.state.FastMode = 1;
            UseDraws(t.game, [&](Draws& d) {
                const Opening o = OpeningDraws(d);
                // The attacker loses by a tie: ties go to the defender.
                return o.k != 13 && (attackerWins ? o.v < o.u : o.v == o.u);
            });
            ComputerAttackPhase(t.game, kFaction);

            const int a = c.armies - (attackerWins ? 0 : 1);
            const int kept = c.kept < 0 ? a - 1 : c.kept;
            const auto& armies = t.game.state.Armies;
            EXPECT_EQ(OwnerColour(t.game, c.target), kOwn) << c.attacker;
            EXPECT_EQ(armies[c.attacker], kept) << c.attacker << " win " << attackerWins;
            EXPECT_EQ(armies[c.target], a - kept) << c.attacker << " win " << attackerWins;
            EXPECT_TRUE(ArmyLabelMatches(t.game, c.attacker));
            EXPECT_TRUE(ArmyLabelMatches(t.game, c.target));
            const int left = 43 - static_cast<int>(c.foreign.size()) + 1;
            EXPECT_TRUE(PanelCountShows(t.game, kFaction, left)) << left;
        }
    }
}

TEST(ComputerAttackPhase, BattleLinesStayInTheMessageArea) {
    TestGame t;
    Arena(t, 5, 60, {{14, kForeign, 0}});
    UseDraws(t.game, [](Draws& d) { return OpeningDraws(d).k != 13; });
    ComputerAttackPhase(t.game, kFaction);
    EXPECT_TRUE(ShowsMessage(t.game.display.screen(), " 5 ATTACKING 14   ", 4));
    EXPECT_TRUE(ShowsMessage(t.game.display.screen(), " 60 TO 0      ", 6));
}

TEST(ComputerAttackPhase, AMarkLeftSetActsAtTheNextCandidate) {
    // 5 takes the empty 14 and keeps 12: both marks are set.  The follow-on
    // from 14 finds no foreign neighbour, so the revisit mark stays set.
    // 28 (10 armies) then draws rule 2 against 29 (5 armies) and does not
    // attack; the mark left over sends it round again with new draws, and
    // this time it attacks.
    TestGame t;
    Arena(t, 5, 60, {{14, kForeign, 0}, {29, kForeign, 5}});
    t.SetCity(28, kOwn, 10);
    UseDraws(t.game, [](Draws& d) {
        const Opening o = OpeningDraws(d);
        const int m1 = d.Draw(5);
        d.Draw(4);
        const int m2 = d.Draw(5);
        return o.k != 13 && m1 == 2 && m2 != 2;
    });
    ComputerAttackPhase(t.game, kFaction);
    EXPECT_EQ(OwnerColour(t.game, 14), kOwn);
    EXPECT_LT(t.game.state.Armies[28] + t.game.state.Armies[29], 15) << "28 fought 29";
}

TEST(ComputerAttackPhase, AnAttackerLeftWithThreeIsNotLookedAtAgain) {
    // 5 takes the empty 14 and keeps 3, as many as its other foreign
    // neighbour 4 holds; 14 gets no more than 3 either, so neither mark is
    // set.  28 then draws rule 2 against 29 and does not attack.  Had 5
    // been looked at again, its fresh draws would have taken 28's.
    TestGame t;
    Arena(t, 5, 6, {{14, kForeign, 0}, {4, kForeign, 3}, {29, kForeign, 5}});
    t.SetCity(28, kOwn, 10);
    UseDraws(t.game, [](Draws& d) {
        const Opening o = OpeningDraws(d);
        const int m1 = d.Draw(5);
        d.Draw(4);
        const int m2 = d.Draw(5);
        return o.k != 13 && m1 == 2 && m2 != 2;
    });
    ComputerAttackPhase(t.game, kFaction);
    EXPECT_EQ(OwnerColour(t.game, 14), kOwn);
    EXPECT_EQ(t.game.state.Armies[5], 3);
    EXPECT_EQ(t.game.state.Armies[28], 10);
    EXPECT_EQ(t.game.state.Armies[29], 5);
}

TEST(ComputerAttackPhase, WithoutALeftoverMarkRuleTwoMeansNoAttack) {
    // The same draws for 28 without the conquest before it.
    TestGame t;
    Arena(t, 28, 10, {{29, kForeign, 5}});
    UseDraws(t.game, [](Draws& d) {
        d.Reseed();
        const int k = d.Draw(14);
        d.Draw(2);
        return k != 13 && d.Draw(5) == 2;
    });
    ComputerAttackPhase(t.game, kFaction);
    EXPECT_EQ(t.game.state.Armies[28], 10);
    EXPECT_EQ(t.game.state.Armies[29], 5);
}

TEST(ComputerAttackPhase, ACityTakenWithFourOrMoreAttacksOnAtOnce) {
    // 5 takes the empty 14, its only foreign neighbour, and moves all but 12
    // in.  14 goes on at once against its own only foreign neighbour, the
    // empty 13, and keeps the frontier garrison of 6.  The revisit of 5 that
    // follows finds no foreign neighbour left.
    TestGame t;
    Arena(t, 5, 60, {{14, kForeign, 0}, {13, kForeign, 0}});
    UseDraws(t.game, [](Draws& d) { return OpeningDraws(d).k != 13; });
    ComputerAttackPhase(t.game, kFaction);
    const auto& armies = t.game.state.Armies;
    EXPECT_EQ(OwnerColour(t.game, 13), kOwn);
    EXPECT_EQ(armies[5], 12);
    EXPECT_EQ(armies[14], 6);
    EXPECT_GE(armies[13], 40) << "at most two ties lost on the way";
    EXPECT_LE(armies[13], 42);
    for (int c : {5, 13, 14}) EXPECT_TRUE(ArmyLabelMatches(t.game, c)) << c;
    EXPECT_TRUE(PanelCountShows(t.game, kFaction, 43));
}

TEST(ComputerAttackPhase, AConquestLeavingFourOnEitherSideLooksAgain) {
    // Four armies are enough to go on: a city taken with 4 attacks on at
    // once, and an attacker left with 4 is looked at again.
    {
        // 5 (6 armies) takes the empty 14, its only foreign neighbour, and
        // moves all but 2 in: 14 holds 4 and goes on against the empty 13.
        TestGame t;
        Arena(t, 5, 6, {{14, kForeign, 0}, {13, kForeign, 0}});
        UseDraws(t.game, [](Draws& d) {
            const Opening o = OpeningDraws(d);
            return o.k != 13 && o.v < o.u;  // 5 loses no army in the round
        });
        ComputerAttackPhase(t.game, kFaction);
        EXPECT_EQ(t.game.state.Armies[5], 2);
        EXPECT_EQ(OwnerColour(t.game, 14), kOwn);
        EXPECT_EQ(OwnerColour(t.game, 13), kOwn) << "14 went on with 4";
    }
    {
        // 5 (7 armies) takes the empty 14 and keeps as many as its strongest
        // foreign neighbour 4 holds, 4; 14 gets 2 or 3 and stops.  Looked at
        // again, 5 attacks its weakest foreign neighbour, 40 with 1 army,
        // which every rule allows.
        TestGame t;
        Arena(t, 5, 7, {{14, kForeign, 0}, {4, kForeign, 4}, {40, kForeign, 1}});
        UseDraws(t.game, [](Draws& d) { return OpeningDraws(d).k != 13; });
        ComputerAttackPhase(t.game, kFaction);
        EXPECT_EQ(OwnerColour(t.game, 14), kOwn);
        EXPECT_LE(t.game.state.Armies[14], 3);
        EXPECT_TRUE(OwnerColour(t.game, 40) == kOwn || t.game.state.Armies[5] < 4)
            << "5 was not looked at again";
        EXPECT_EQ(t.game.state.Armies[4], 4);
    }
    {
        // A revisit goes back to the candidate, not to the city the attack
        // rolled on to: 5 (8 armies) takes the empty 14 and keeps 4, 14 gets
        // 4 and takes the empty 13, leaving it 2.  Then 5, looked at again,
        // attacks 40; 14 has no foreign neighbour left to look at.
        TestGame t;
        Arena(t, 5, 8, {{14, kForeign, 0}, {13, kForeign, 0}, {4, kForeign, 4}, {40, kForeign, 1}});
        UseDraws(t.game, [](Draws& d) {
            const Opening o = OpeningDraws(d);
            return o.k != 13 && o.v < o.u;
        });
        ComputerAttackPhase(t.game, kFaction);
        EXPECT_EQ(OwnerColour(t.game, 13), kOwn);
        EXPECT_LE(t.game.state.Armies[13], 3);
        EXPECT_TRUE(OwnerColour(t.game, 40) == kOwn || t.game.state.Armies[5] < 4)
            << "the revisit did not go back to 5";
    }
}

TEST(ComputerAttackPhase, RoundsDrawAndPauseInTheirOrder) {
    // 5 (12 armies) against its only foreign neighbour 14 (4 armies) at
    // speed 3, predicted round by round from the rules: the attacker's die,
    // a reseed, the defender's die, a reseed and the pause draw w, then,
    // unless the target fell, e.  The clock runs on by every pause, so each
    // reseed sees its own moment.  12 against 4 attacks by every rule, and
    // no draw follows the battle (the revisit finds no foreign neighbour).
    constexpr int kSpeed = 3;
    bool conquered = false, retreated = false, pausedAfterRound = false, noPause = false;
    int battles = 0;
    for (std::uint32_t state = 0; state < 256 && battles < 16; ++state) {
        TestGame t;
        PaintMap(t, kOwn, 1, {{14, kForeign, 4}, {5, kOwn, 12}});
        t.game.state.Speed = kSpeed;
        t.game.input.random().state = state;
        Draws d(state, t.game.input.Ticks());
        d.Reseed();
        if (d.Draw(14) == 13) continue;
        ++battles;
        d.Draw(2);  // h
        d.Draw(5);  // m
        d.Draw(4);  // q
        std::uint64_t ticks = 7 * kSpeed;
        d.Wait(7 * kSpeed);
        int a = 12, target = 4, rounds = 0;
        for (;;) {
            ++rounds;
            const int u = d.Draw(6);
            d.Reseed();
            const int v = d.Draw(6);
            if (v < u)
                --target;
            else
                --a;
            d.Reseed();
            const int w = d.Draw(2);
            if ((target > 0 && a < 10) || target < (w == 1 ? 5 : 4)) {
                d.Wait(2 * kSpeed);
                ticks += 2 * kSpeed;
                pausedAfterRound = true;
            } else {
                noPause = true;
            }
            if (target == 0) break;
            const int e = d.Draw(2);
            if (a >= e + 3 && a >= 2 * target) continue;
            d.Wait(7 + 3 * kSpeed);
            ticks += 7 + 3 * kSpeed;
            break;
        }
        ComputerAttackPhase(t.game, kFaction);

        const auto& armies = t.game.state.Armies;
        EXPECT_EQ(t.game.input.random().state, d.state()) << "state " << state;
        EXPECT_EQ(t.host.ticksPassed, ticks) << "state " << state;
        EXPECT_EQ(t.host.tones, static_cast<std::uint64_t>(rounds)) << "state " << state;
        if (target == 0) {
            conquered = true;
            EXPECT_EQ(OwnerColour(t.game, 14), kOwn) << "state " << state;
            EXPECT_EQ(armies[5] + armies[14], a) << "state " << state;
        } else {
            retreated = true;
            EXPECT_EQ(OwnerColour(t.game, 14), kForeign) << "state " << state;
            EXPECT_EQ(armies[5], a) << "state " << state;
            EXPECT_EQ(armies[14], target) << "state " << state;
        }
        EXPECT_TRUE(ArmyLabelMatches(t.game, 5)) << "state " << state;
        EXPECT_TRUE(ArmyLabelMatches(t.game, 14)) << "state " << state;
    }
    EXPECT_TRUE(conquered && retreated && pausedAfterRound && noPause)
        << "the states tried show every kind of round";
}

TEST(ComputerAttackPhase, PausesTonesAndFlashesOutsideFastMode) {
    // One round and a conquest: 2 + 1 + 1 + 3 pauses before it, 2 after the
    // round (the defender is below 4), no wait after a conquest.
    RecordedGame r;
    r.SetAll(kOwn, 1);
    r.SetCity(14, kForeign, 0);
    r.SetCity(5, kOwn, 60);
    UseDraws(r.game, [](Draws& d) { return OpeningDraws(d).k != 13; });
    ComputerAttackPhase(r.game, kFaction);
    EXPECT_EQ(r.host.ticksPassed, 9u * 3);
    EXPECT_EQ(r.host.tones, 1u);
    ASSERT_GE(r.host.frames.size(), 2u);
    auto pixel = [](const Screen& s, int city) {
        return s.pixels[static_cast<std::size_t>(CityY[city] - 1) * kScreenWidth + CityX[city] - 1];
    };
    EXPECT_EQ(pixel(*r.host.frames[0].screen, 5), 3) << "the attacker flashes cyan";
    EXPECT_EQ(pixel(*r.host.frames[1].screen, 5), kOwn);
    EXPECT_EQ(pixel(*r.host.frames[1].screen, 14), 10) << "the target flashes light green";
}

TEST(ComputerAttackPhase, ALostBattleEndsWithItsOwnWait) {
    // 6 against 3: the attacker loses the first round and, at 5 against 3,
    // no longer has twice the defender's armies.  Seven pauses before the
    // round, two after it (the defender holds armies, the attacker fewer
    // than 10), then WAITTICKS(7) and three pauses.
    TestGame t;
    PaintMap(t, kOwn, 1, {{14, kForeign, 3}, {5, kOwn, 6}});
    UseDraws(t.game, [](Draws& d) {
        d.Reseed();
        const int k = d.Draw(14);
        d.Draw(2);
        const int m = d.Draw(5);
        d.Draw(4);
        const int u = d.Draw(6);
        d.Wait(7 * 3);
        d.Reseed();
        return k != 13 && m != 2 && d.Draw(6) >= u;
    });
    ComputerAttackPhase(t.game, kFaction);
    EXPECT_EQ(t.game.state.Armies[5], 5);
    EXPECT_EQ(t.game.state.Armies[14], 3);
    EXPECT_EQ(OwnerColour(t.game, 14), kForeign);
    EXPECT_TRUE(ArmyLabelMatches(t.game, 5));
    EXPECT_TRUE(ArmyLabelMatches(t.game, 14));
    EXPECT_EQ(t.host.ticksPassed, 7u * 3 + 2 * 3 + 7 + 3 * 3);
    EXPECT_EQ(t.host.tones, 1u);
}

TEST(ComputerAttackPhase, FastModeMakesNoWaitAndNoTone) {
    TestGame t;
    Arena(t, 5, 60, {{14, kForeign, 3}});
    UseDraws(t.game, [](Draws& d) { return OpeningDraws(d).k != 13; });
    ComputerAttackPhase(t.game, kFaction);
    EXPECT_EQ(OwnerColour(t.game, 14), kOwn);
    EXPECT_EQ(t.host.ticksPassed, 0u);
    EXPECT_EQ(t.host.tones, 0u);
}

}  // namespace
}  // namespace veldoria::test
