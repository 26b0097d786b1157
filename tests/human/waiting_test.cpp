// What the game tells a host it waits for, and the key hints it marks: a
// click or tap gives exactly the keys a player would type.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/pointer.h"
#include "game/map.h"
#include "game/phases.h"
#include "game/players.h"
#include "human/command_prompt.h"
#include "human/commands.h"
#include "human/placement.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

using Kind = KeyWait::Kind;

// A headless host that notes every wait, with the key hints on the screen
// at that moment.
struct WatchingHost : HeadlessHost {
    void Waiting(const KeyWait& wait) override {
        waits.push_back(wait);
        if (wait.kind != Kind::Nothing && screen != nullptr) hints.push_back(screen->hints);
    }
    std::vector<KeyWait> waits;
    std::vector<std::vector<KeyHint>> hints;
    const Screen* screen = nullptr;
};

struct Watched {
    Watched() {
        test::WritePictures(dir.path());
        host.screen = &game.display.screen();
        game.display.GRAPHICSMODE();
        game.display.SHOWPCX("VELDOR2.OVL", 0, 0);
        game.display.FONT8();
    }
    void Type(std::string_view text) {
        for (char c : text) host.Press(KeyFor(c));
    }
    test::TempDir dir;
    WatchingHost host;
    Game game{host, dir.path()};
};

TEST(Waiting, PlacementAsksForACityThenDigits) {
    Watched w;
    PaintCity(w.game, 5, 1);
    w.game.state.Reinforcements = 2;
    w.Type("5\r2\r");
    PlacePlayerArmies(w.game);
    EXPECT_EQ(w.game.state.Armies[5], 2);
    const KeyWait city = Input::CityNumber(), digits = Input::Digits(), nothing{};
    const std::vector<KeyWait> expected = {city,   nothing, digits, nothing,
                                           digits, nothing, digits, nothing};
    EXPECT_EQ(w.host.waits, expected);
}

// A person's hand-over screen says whose turn it hands the game to, so a
// host can offer to send the game on; no other wait names anyone.
TEST(Waiting, TheHandOverScreenNamesTheFactionItWaitsFor) {
    for (const int faction : {4, 1}) {
        Watched w;
        std::string why;
        w.game.players = *ParsePlayers("olympians,titans", why);
        w.game.state.CurrentFaction = static_cast<std::int16_t>(faction);
        w.game.state.Reinforcements = 3;
        w.Type(" ");
        EXPECT_EQ(TurnStart(w.game), Phase::PlayerTurn);
        EXPECT_EQ(w.host.waits.front(), (KeyWait{Kind::AnyKey, "", faction}));
        EXPECT_EQ(w.host.waits.back(), KeyWait{});
    }
    Watched alone;
    alone.game.state.CurrentFaction = 1;
    alone.game.state.Reinforcements = 3;
    EXPECT_EQ(TurnStart(alone.game), Phase::PlayerTurn);
    EXPECT_TRUE(alone.host.waits.empty());
    // A key the game reads after the screen names nobody.
    Watched after;
    after.Type(" ");
    after.game.input.ANYKEY();
    EXPECT_EQ(after.host.waits.front(), (KeyWait{Kind::AnyKey, ""}));
}

TEST(Waiting, CommandPromptShowsItsLettersWhereTheyStand) {
    Watched w;
    w.Type("p");
    EXPECT_EQ(CommandPrompt(w.game), Phase::NextTurn);
    ASSERT_EQ(w.host.waits.size(), 2u);
    const KeyWait wait = w.host.waits[0];
    EXPECT_EQ(wait, (KeyWait{Kind::Keys, "APSQMOH"}));
    const std::vector<KeyHint>& hints = w.host.hints[0];
    // " A-P-S-Q-M-O <H>elp" at row 7, column 39 of the 8 x 8 font.
    const int y = 6 * 8 + 3;
    const auto click = [&](int column) {
        return KeysForClick(wait, hints, CityMap(), (38 + column) * 8 + 4, y);
    };
    EXPECT_EQ(click(1), std::vector{KeyFor('A')});
    EXPECT_EQ(click(9), std::vector{KeyFor('M')});
    EXPECT_EQ(click(14), std::vector{KeyFor('H')});
    // A click near a letter is that letter's: the dash's middle is nearer
    // the P after it, the ">" is the H's, the word's last letters no one's.
    EXPECT_EQ(click(2), std::vector{KeyFor('P')}) << "the dash between two letters";
    EXPECT_EQ(click(15), std::vector{KeyFor('H')}) << "the > beside the H";
    EXPECT_TRUE(click(17).empty()) << "the rest of the word";
    // The line is blanked after the key: its hints are gone with it.
    EXPECT_TRUE(w.game.display.screen().hints.empty());
}

// The help takes any key: its command letters are hints, and a click
// anywhere else on the picture is Enter.
TEST(Waiting, TheHelpBoxTakesAClickOnItsLettersOrAnywhere) {
    Watched w;
    w.Type("x");
    HelpText(w.game);
    const auto any = std::find(w.host.waits.begin(), w.host.waits.end(), KeyWait{Kind::AnyKey, ""});
    ASSERT_NE(any, w.host.waits.end());
    const std::vector<KeyHint>& hints = w.host.hints.back();
    const KeyWait wait{Kind::AnyKey, ""};
    // " <A>TTACK <P>ASS " at row 6 and " <Q>UIT   <O>PTIONS" at row 8.
    const auto click = [&](int column, int row) {
        return KeysForClick(wait, hints, CityMap(), (38 + column) * 8 + 4, (row - 1) * 8 + 3);
    };
    EXPECT_EQ(click(2, 6), std::vector{KeyFor('A')});
    EXPECT_EQ(click(11, 6), std::vector{KeyFor('P')});
    EXPECT_EQ(click(11, 8), std::vector{KeyFor('O')});
    EXPECT_EQ(click(5, 6), std::vector{KeyFor('\r')}) << "the rest of the word";
    EXPECT_EQ(KeysForClick(wait, hints, CityMap(), 20, 300), std::vector{KeyFor('\r')});
}

// The closing picture takes any key, even after the watcher listened for
// "#", and the game takes nothing once it is gone.
TEST(Waiting, TheClosingPictureTakesAnyKeyAndThenNothing) {
    Watched w;
    w.game.input.Listen("#");
    w.Type("x");
    w.game.input.RUNPROGRAM("VELDOR3.OVL", w.game.display);
    const std::vector<KeyWait> expected = {KeyWait{Kind::Keys, "#"}, KeyWait{Kind::AnyKey, ""},
                                           KeyWait{}};
    EXPECT_EQ(w.host.waits, expected);
}

TEST(Waiting, TheWatcherListensForHashBetweenReads) {
    Watched w;
    w.game.input.Listen("#");
    w.game.input.Listen("#");  // told once
    w.Type("x");
    w.game.input.ANYKEY();
    w.game.input.Listen("");
    const KeyWait hash{Kind::Keys, "#"};
    const std::vector<KeyWait> expected = {hash, KeyWait{Kind::AnyKey, ""}, hash, KeyWait{}};
    EXPECT_EQ(w.host.waits, expected);
}

}  // namespace
}  // namespace veldoria
