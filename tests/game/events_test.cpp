// Island events: rebellion, earthquake, flooding and good weather.
#include <gtest/gtest.h>

#include <set>

#include "game/events.h"
#include "game/map.h"
#include "tests/game/scenario.h"

namespace veldoria::test {
namespace {

// Start ticks spread over a minute and more, so the reseeds differ.
std::vector<std::uint32_t> StartTicks() {
    std::vector<std::uint32_t> ticks;
    for (std::uint32_t t = 0; t < 80 * 18; t += 37) ticks.push_back(t);
    return ticks;
}

// The generator as an event finds it after its announcement: the game's
// state reseeded at the tick the announcement ends.  The announcements take
// one tick a character, 3 after each of the first three lines and 18 after
// the last: 98 ticks for the rebellion, 90 for the earthquake.
Random ReseededAfter(std::uint32_t state, std::uint32_t tick) {
    Random random;
    random.state = state;
    random.Mix(ReseedSeconds(tick));
    return random;
}

void ExpectLabelsMatch(const TestGame& t) {
    for (int c = 1; c <= kCities; ++c)
        EXPECT_EQ(ArmyLabelOnScreen(t.game, c), std::to_string(t.game.state.Armies[c]))
            << "city " << c;
}

TEST(IslandEvents, HalvingRoundsToEvenNeverBelowOne) {
    struct Case {
        int armies, expected;
    };
    for (auto [armies, expected] :
         {Case{12, 6}, {13, 6}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {7, 4}, {9999, 5000}})
        EXPECT_EQ(HalveArmies(armies), expected) << armies;
}

TEST(IslandEvents, EarthquakeOnTheLastFourCities) {
    std::set<int> seen40;
    for (std::uint32_t start : StartTicks()) {
        TestGame t(start);
        t.SetAll(8, 20);
        t.SetCity(39, 1, 12);
        t.SetCity(40, 4, 13);
        t.SetCity(41, 2, 1);
        t.SetCity(42, 8, 3);
        // City 40's 13: halved to 6 when its draw h is 1, else a draw from 1
        // to 12 that follows h without a reseed.  Five passes of flashes
        // (30 ticks), a reseed for each city, a tick after each.
        Random model = t.game.input.random();
        model.Mix(ReseedSeconds(start + 30));
        model.Below(2);
        model.Mix(ReseedSeconds(start + 31));
        const int expected40 = model.Below(2) == 1 ? model.Below(12) + 1 : 6;
        seen40.insert(expected40);
        StrikeCities(t.game, 39, 7);
        const auto& armies = t.game.state.Armies;
        EXPECT_EQ(armies[39], 6);
        EXPECT_EQ(armies[40], expected40) << start;
        EXPECT_EQ(armies[41], 1);
        EXPECT_EQ(armies[42], 2);
        EXPECT_EQ(armies[38], 20);
        EXPECT_EQ(armies[43], 20);
        // Owners stay; the flashes leave every area in its colour.
        const int owners[] = {1, 4, 2, 8};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(OwnerColour(t.game, 39 + i), owners[i]);
        EXPECT_EQ(OwnerColour(t.game, 43), 8);
        ExpectLabelsMatch(t);
        EXPECT_EQ(t.host.tones, 4u);
    }
    EXPECT_GT(seen40.size(), 2u) << "both halving and the draw were tried";
    EXPECT_EQ(seen40.count(6), 1u);
}

TEST(IslandEvents, DisasterStrikesFourConsecutiveCitiesNeverThe43rd) {
    std::set<int> firsts;
    for (int event : {kEarthquake, kFlooding}) {
        for (std::uint32_t start : StartTicks()) {
            TestGame t(start);
            t.SetAll(2, 12);
            t.game.state.CurrentFaction = 4;
            StrikeIslandEvent(t.game, event);
            std::vector<int> struck;
            for (int c = 1; c <= kCities; ++c)
                if (t.game.state.Armies[c] != 12) struck.push_back(c);
            ASSERT_EQ(struck.size(), 4u) << start;
            EXPECT_EQ(struck.back() - struck.front(), 3);
            EXPECT_LT(struck.back(), 43);
            for (int c : struck) EXPECT_EQ(t.game.state.Armies[c], 6);
            firsts.insert(struck.front());
            ExpectLabelsMatch(t);
            EXPECT_EQ(ReadTextRow(t.game.display.screen(), 4), "");  // cleared at the end
        }
    }
    EXPECT_GT(firsts.size(), 3u);
}

TEST(IslandEvents, AQuakeDrawnHighestStrikes39To42) {
    // A state whose draw over 40 would give 40: the draw over 39 gives 39,
    // so city 43 stays untouched.
    const std::uint32_t start = 12 * 3600 * 18;
    int found = 0;
    for (std::uint32_t state = 0; state < 256 && found < 2; ++state) {
        Random wide = ReseededAfter(state, start + 90);
        if (wide.Below(40) != 39) continue;
        ++found;
        TestGame t(start);
        t.SetAll(2, 12);
        t.game.state.CurrentFaction = 4;
        t.game.input.random().state = state;
        StrikeIslandEvent(t.game, kEarthquake);
        for (int c = 1; c <= kCities; ++c)
            EXPECT_EQ(t.game.state.Armies[c], c >= 39 && c <= 42 ? 6 : 12) << "city " << c;
    }
    EXPECT_EQ(found, 2);
}

TEST(IslandEvents, RebellionReseedsBeforeItsArmyDraw) {
    // One city can be struck; its count is drawn after a reseed of its own.
    const std::uint32_t start = 12 * 3600 * 18 + 400;
    for (std::uint32_t state : {7u, 100u, 201u}) {
        TestGame t(start);
        t.SetAll(4, 50);
        t.SetCity(10, 1, 9999);
        t.game.state.CurrentFaction = 1;
        t.game.input.random().state = state;
        Random replay = ReseededAfter(state, start + 98);
        replay.Below(1);  // the struck city, the only one
        Random unreseeded = replay;
        replay.Mix(ReseedSeconds(start + 98));
        const int expected = replay.Below(9998) + 1;
        ASSERT_NE(expected, unreseeded.Below(9998) + 1) << state;
        StrikeIslandEvent(t.game, kRebellion);
        EXPECT_EQ(t.game.state.Armies[10], expected) << state;
    }
}

TEST(IslandEvents, GoodWeatherDoublesEveryProductionCentre) {
    TestGame t;
    t.SetAll(8, 7);
    GameState& state = t.game.state;
    state.ProductionCentreCount = 3;
    state.ProductionCentres = {0, 5, 17, 30};
    t.SetCity(5, 1, 6000);
    t.SetCity(17, 4, 40);
    t.SetCity(30, 2, 1);
    StrikeIslandEvent(t.game, kGoodWeather);
    EXPECT_EQ(state.Armies[5], 9999);
    EXPECT_EQ(state.Armies[17], 80);
    EXPECT_EQ(state.Armies[30], 2);
    EXPECT_EQ(state.Armies[6], 7);
    EXPECT_EQ(OwnerColour(t.game, 5), 1);
    EXPECT_EQ(OwnerColour(t.game, 17), 4);
    EXPECT_EQ(OwnerColour(t.game, 30), 2);
    ExpectLabelsMatch(t);
    // One tick for each character of the four lines, one tone per centre.
    EXPECT_EQ(t.host.tones, 16u + 15 + 15 + 19 + 3);
}

TEST(IslandEvents, RebellionStrikesTheFactionWhoseTurnBegins) {
    for (int faction : {1, 3}) {
        const int colour = FactionColour[faction];
        const int other = faction == 1 ? 4 : 1;
        std::set<int> outcomes;
        for (std::uint32_t start : StartTicks()) {
            TestGame t(start);
            t.SetAll(other, 50);
            t.SetCity(10, colour, 3);
            t.SetCity(11, colour, 2);
            t.SetCity(12, colour, 1);
            t.game.state.CurrentFaction = static_cast<std::int16_t>(faction);
            StrikeIslandEvent(t.game, kRebellion);
            const auto& armies = t.game.state.Armies;
            EXPECT_TRUE(armies[10] == 1 || armies[10] == 2) << armies[10];
            outcomes.insert(armies[10]);
            EXPECT_EQ(armies[11], 2);
            EXPECT_EQ(armies[12], 1);
            for (int c = 13; c <= kCities; ++c) EXPECT_EQ(armies[c], 50);
            EXPECT_EQ(OwnerColour(t.game, 10), colour);
            ExpectLabelsMatch(t);
        }
        EXPECT_EQ(outcomes.size(), 2u);
    }
}

TEST(IslandEvents, NoRebellionWithoutACityAboveTwoArmies) {
    std::set<int> chosen;
    for (std::uint32_t start : StartTicks()) {
        TestGame t(start);
        t.SetAll(4, 2);
        t.game.state.CurrentFaction = 3;
        const int event = ChooseIslandEvent(t.game);
        EXPECT_NE(event, kRebellion);
        chosen.insert(event);
        TestGame eligible(start);
        eligible.SetAll(4, 3);
        eligible.game.state.CurrentFaction = 3;
        chosen.insert(ChooseIslandEvent(eligible.game));
    }
    EXPECT_EQ(chosen, (std::set<int>{1, 2, 3, 4}));
}

TEST(IslandEvents, EveryWaitAndToneWithSoundOnOrOff) {
    // Announcement: one tick per character, 3 after each of the first three
    // lines, a second (18 ticks) after the last.  Then each event's own waits:
    // rebellion 3 x 4 + 7 + 6; earthquake and flood 5 passes of 4 + 2, then 1
    // per city; good weather 2 + 5 per production centre.
    struct Case {
        int event;
        int characters;
        std::uint64_t strikeTicks, strikeTones;
    };
    for (auto [event, characters, strikeTicks, strikeTones] : {Case{kRebellion, 71, 25, 3},
                                                               {kEarthquake, 63, 34, 4},
                                                               {kFlooding, 61, 34, 4},
                                                               {kGoodWeather, 65, 21, 3}}) {
        for (int off : {0, 1}) {
            TestGame t(1000);
            t.SetAll(8, 30);
            t.game.state.CurrentFaction = 2;
            t.game.state.ProductionCentreCount = 3;
            t.game.state.ProductionCentres = {0, 5, 17, 30};
            t.game.state.SoundOff = static_cast<std::int16_t>(off);
            StrikeIslandEvent(t.game, event);
            EXPECT_EQ(t.host.ticksPassed, characters + 9u + 18u + strikeTicks) << event;
            EXPECT_EQ(t.host.tones, off ? 0u : characters + strikeTones) << event;
        }
    }
}

// Each event flashes the cities it strikes in its own colour, and while a
// city flashes the rules still know its owner.  The run is stopped at each
// tick of the event in turn until the first flash shows.
TEST(IslandEvents, EachEventFlashesInItsOwnColour) {
    struct Case {
        int event, flashColour;
    };
    for (auto [event, flashColour] :
         {Case{kRebellion, 6}, {kEarthquake, 7}, {kFlooding, 3}, {kGoodWeather, 14}}) {
        bool seen = false;
        for (std::uint64_t limit = 1; limit < 200 && !seen; ++limit) {
            TestGame t(1000);
            t.SetAll(8, 30);
            t.game.state.CurrentFaction = 2;
            t.game.state.ProductionCentreCount = 3;
            t.game.state.ProductionCentres = {0, 5, 17, 30};
            t.host.LimitTicks(limit);
            try {
                StrikeIslandEvent(t.game, event);
            } catch (const ScriptEnded&) {
            }
            for (int c = 1; c <= kCities; ++c) {
                if (OwnerColour(t.game, c) == 8) continue;
                seen = true;
                EXPECT_EQ(OwnerColour(t.game, c), flashColour) << event << " city " << c;
                EXPECT_EQ(HeldOwnerColour(t.game, c), 8) << event << " city " << c;
            }
        }
        EXPECT_TRUE(seen) << "event " << event << " showed no flash";
    }
}

// A rebellion's loss is counted before the struck city flashes: a dump taken
// during the flashes shows the new count, before the label is redrawn.
TEST(IslandEvents, RebellionCountsTheLossBeforeItsFlashes) {
    TestGame t(1000);
    t.SetAll(4, 2);
    t.SetCity(10, 8, 30);
    t.game.state.CurrentFaction = 2;
    // The announcement takes 98 ticks; the first flash lasts 4.
    t.host.LimitTicks(100);
    ASSERT_THROW(StrikeIslandEvent(t.game, kRebellion), ScriptEnded);
    ASSERT_EQ(OwnerColour(t.game, 10), 6) << "stopped inside the first flash";
    const int after = t.game.state.Armies[10];
    EXPECT_GE(after, 1);
    EXPECT_LE(after, 29);
    const std::vector<CityLine> cities = DumpCities(DumpGame(t.game, t.host));
    EXPECT_EQ(cities[10].armies, after);
}

}  // namespace
}  // namespace veldoria::test
