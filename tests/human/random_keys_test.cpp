// Random commands at the command prompt: whatever the player types, no
// count leaves 0..9999 and every city keeps a faction's colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/map.h"
#include "human/command_prompt.h"
#include "platform/headless/headless_host.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

// A small generator of our own, so the runs are the same everywhere.
struct Draws {
    std::uint32_t seed;
    std::uint32_t Below(std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    }
};

// Keys for one command: mostly attacks and moves between neighbours, with
// numbers off the island, stray keys and answers mixed in.
std::vector<std::string> CommandKeys(Draws& draws) {
    const int a = static_cast<int>(draws.Below(46));
    const NeighbourRow& row = NeighbourTable[a >= 1 && a <= kCities ? a : 1];
    const int b = draws.Below(4) == 0 ? static_cast<int>(draws.Below(50)) : row[draws.Below(2)];
    std::vector<std::string> keys;
    auto number = [&](int n) {
        for (char ch : std::to_string(n)) keys.push_back(std::string(1, ch));
        keys.push_back(draws.Below(8) == 0 ? "x" : "Enter");
    };
    switch (draws.Below(5)) {
        case 0:
        case 1:
            keys.push_back("a");
            number(a);
            number(b);
            for (int i = 0; i < 6; ++i) keys.push_back(draws.Below(4) ? "Y" : "N");
            for (int i = 0; i < 3; ++i) number(static_cast<int>(draws.Below(12)));
            break;
        case 2:
            keys.push_back("m");
            number(b);
            number(a);
            number(static_cast<int>(draws.Below(12)));
            break;
        case 3:
            keys.push_back(draws.Below(2) ? "s" : "h");
            break;
        default:
            keys.push_back(std::string(1, "0123456789YNFL"[draws.Below(14)]));
            break;
    }
    return keys;
}

TEST(CommandPrompt, RandomCommandsKeepTheMapSound) {
    Draws draws{12345};
    for (int game = 0; game < 80; ++game) {
        TestGame t(12 * 3600 * 18 + static_cast<std::uint32_t>(game) * 7);
        for (int c = 1; c <= kCities; ++c)
            t.SetCity(c, FactionColour[1 + draws.Below(4)], static_cast<int>(draws.Below(12)));
        t.game.state.SoundOff = static_cast<std::int16_t>(game % 2);
        for (int i = 0; i < 60; ++i) t.Keys(CommandKeys(draws));
        try {
            EXPECT_EQ(CommandPrompt(t.game), Phase::NextTurn);
        } catch (const ScriptEnded&) {
        }
        for (int c = 1; c <= kCities; ++c) {
            EXPECT_GE(t.game.state.Armies[c], 0) << "game " << game << " city " << c;
            EXPECT_LE(t.game.state.Armies[c], kMaxArmies) << "game " << game << " city " << c;
            EXPECT_NE(FactionOfColour(OwnerColour(t.game, c)), 0)
                << "game " << game << " city " << c;
        }
    }
}

}  // namespace
}  // namespace veldoria::test
