// The command prompt and the small dialogs of the player's turn.
#include <gtest/gtest.h>

#include "game/phases.h"
#include "human/command_prompt.h"
#include "human/commands.h"
#include "platform/headless/headless_host.h"
#include "tests/human/player_support.h"
#include "tests/support/fixture.h"

namespace veldoria::test {
namespace {

TEST(CommandPrompt, WaitsWithTheActionLineAndTheKeyHint) {
    TestGame t;
    t.ShowMap();
    // With no keys scripted, the prompt draws its lines and throws ScriptEnded at its first read.
    // The screen can then be examined as a waiting player would see it.
    EXPECT_THROW(CommandPrompt(t.game), ScriptEnded);
    EXPECT_EQ(RowText(t.game, 5), Row(" ACTION ?:"));
    // This text already fills all 19 cells, so it needs no padding through Row.
    EXPECT_EQ(RowText(t.game, 7), " A-P-S-Q-M-O <H>elp");
    EXPECT_EQ(RowText(t.game, 4), Row(""));
}

TEST(CommandPrompt, PassEndsTheTurnInEitherCaseAndOtherKeysAreIgnored) {
    for (const char* pass : {"P", "p"}) {
        TestGame t;
        t.ShowMap();
        t.Keys({"x", "Enter", "1", "Esc", pass});
        EXPECT_EQ(CommandPrompt(t.game), Phase::NextTurn) << pass;
        // An ignored key is silent, unlike a wrong key in the move command, which sounds a tone.
        EXPECT_EQ(t.host.tones, 0u);
    }
}

TEST(CommandPrompt, LowercaseLettersOpenTheirCommands) {
    TestGame t;
    t.ShowMap();
    t.game.state.Speed = 3;
    // Lowercase s opens the speed gauge although only capital S is listed.
    t.Keys({"s", "f", "s", "f", "p"});
    EXPECT_EQ(CommandPrompt(t.game), Phase::NextTurn);
    EXPECT_EQ(t.game.state.Speed, 1);
}

TEST(CommandPrompt, AttackAndMoveRunFromThePrompt) {
    TestGame t;
    t.SetCity(5, 1, 6);
    t.SetCity(6, 1, 3);
    // A cancelled attack comes back to the prompt; a done move ends the turn.
    t.Keys({"a", "Enter", "m", "5", "Enter", "6", "Enter", "2", "Enter"});
    EXPECT_EQ(CommandPrompt(t.game), Phase::NextTurn);
    EXPECT_EQ(t.game.state.Armies[5], 4);
    EXPECT_EQ(t.game.state.Armies[6], 5);
    // One tone comes from the cancelled attack and one from the completed move.
    EXPECT_EQ(t.host.tones, 2u);
}

TEST(CommandPrompt, OptionsLeaveForNewGameAndQuit) {
    struct Case {
        const char* key;
        Phase phase;
    };
    // These two choices end CommandPrompt itself with the phase to go to, where the sound toggle
    // returns to waiting for a command.
    for (auto [key, phase] : {Case{"3", Phase::NewGame}, {"4", Phase::QuitHandOver}}) {
        TestGame t;
        t.ShowMap();
        t.Keys({"o", key});
        EXPECT_EQ(CommandPrompt(t.game), phase) << key;
    }
}

TEST(CommandPrompt, SoundToggledTwiceIsOnAgain) {
    TestGame t;
    t.ShowMap();
    t.Keys({"O", "1"});
    // The toggle leads back to the prompt, which then runs out of keys. The game keeps its state
    // through the exception, so the second script below continues from SoundOff = 1.
    EXPECT_THROW(CommandPrompt(t.game), ScriptEnded);
    EXPECT_EQ(t.game.state.SoundOff, 1);
    // Back at the prompt's second entry: the action line and the hint.
    EXPECT_EQ(RowText(t.game, 5), Row(" ACTION ?:"));
    EXPECT_EQ(RowText(t.game, 7), " A-P-S-Q-M-O <H>elp");
    EXPECT_EQ(RowText(t.game, 4), Row(""));
    t.Keys({"o", "1", "P"});
    EXPECT_EQ(CommandPrompt(t.game), Phase::NextTurn);
    EXPECT_EQ(t.game.state.SoundOff, 0);
}

TEST(OptionsDialog, ShowsItsChoicesAndReturnsToTheSecondEntry) {
    TestGame t;
    t.ShowMap();
    t.Keys({"r"});
    TurnStep step = OptionsDialog(t.game);
    EXPECT_EQ(step.kind, TurnStep::Reprompt);
    // CommandPrompt does not run in this test, so the action line must already be on screen when
    // the dialog returns Reprompt.
    EXPECT_EQ(RowText(t.game, 5), Row(" ACTION ?:"));
    EXPECT_EQ(t.game.state.SoundOff, 0);

    // The dialog's own lines while it waits, in their colours.
    EXPECT_THROW(OptionsDialog(t.game), ScriptEnded);
    // RowText sees only white strokes by default and would read these coloured lines as blank, so
    // they are compared pixel by pixel. The trailing blanks in the strings are compared too.
    EXPECT_TRUE(ShowsText(t.game, 4, 39, "VELDORIA OPTIONS ?", 14));
    EXPECT_TRUE(ShowsText(t.game, 5, 39, "1=SOUND/TOGGLE   ", 11));
    EXPECT_TRUE(ShowsText(t.game, 6, 39, "2=VIEW SCORES    ", 11));
    EXPECT_TRUE(ShowsText(t.game, 7, 39, "3=NEW GAME 4=QUIT", 11));
    EXPECT_TRUE(ShowsText(t.game, 8, 39, "R=RETURN TO GAME ", 14));
}

TEST(OptionsDialog, ScoresWithoutAScoreFileEndInTheSecondEntry) {
    TestGame t;
    t.ShowMap();
    // The single key is enough: with no scores to show, the dialog must come back without waiting
    // for another one, or ScriptEnded would escape.
    t.Keys({"2"});
    EXPECT_EQ(OptionsDialog(t.game).kind, TurnStep::Reprompt);
    EXPECT_EQ(RowText(t.game, 5), Row(" ACTION ?:"));
}

TEST(HelpText, AnyKeyReturnsToThePrompt) {
    for (const char* key : {"Enter", "Up", "z"}) {
        TestGame t;
        t.ShowMap();
        t.Keys({"h", key});
        // The throw alone does not tell whether the help or the prompt was waiting. The rows below
        // settle it: the action line is back, and row 8, where the help lists QUIT and OPTIONS in
        // white, is empty.
        EXPECT_THROW(CommandPrompt(t.game), ScriptEnded) << key;
        EXPECT_EQ(RowText(t.game, 4), Row("")) << key;
        EXPECT_EQ(RowText(t.game, 5), Row(" ACTION ?:")) << key;
        EXPECT_EQ(RowText(t.game, 7), " A-P-S-Q-M-O <H>elp") << key;
        EXPECT_EQ(RowText(t.game, 8), Row("")) << key;
    }
}

TEST(HelpText, ShowsTheCommandsWhileWaiting) {
    TestGame t;
    t.ShowMap();
    EXPECT_THROW(HelpText(t.game), ScriptEnded);
    EXPECT_TRUE(ShowsText(t.game, 4, 39, "* ACTION COMMANDS *", 14));
    EXPECT_EQ(RowText(t.game, 6), Row(" <A>TTACK <P>ASS"));
    EXPECT_EQ(RowText(t.game, 7), Row(" <S>PEED  <M>OVE"));
    EXPECT_EQ(RowText(t.game, 8), " <Q>UIT   <O>PTIONS");
}

TEST(SpeedDialog, LimitsAndGauge) {
    struct Case {
        int speed;
        const char* key;
        int after;
        int squares;
    };
    // Speed stops at 1 on the fast side but still rises from 12 to 13, while the gauge stays at
    // ten squares. The squares column follows the speed before the key, so 3 with "f" shows three
    // squares although the speed ends at 2.
    for (auto [speed, key, after, squares] : {Case{1, "F", 1, 1},
                                              {3, "f", 2, 3},
                                              {3, "l", 4, 3},
                                              {10, "L", 11, 10},
                                              {12, "L", 13, 10},
                                              {12, "F", 11, 10}}) {
        TestGame t;
        t.ShowMap();
        t.game.state.Speed = static_cast<std::int16_t>(speed);
        t.Keys({"x", "Enter", key});
        // The dialog leaves its rows on screen when it returns, which lets the gauge be checked
        // after the call.
        EXPECT_EQ(SpeedDialog(t.game).kind, TurnStep::Prompt);
        EXPECT_EQ(t.game.state.Speed, after) << speed << key;
        // The gauge as drawn before the key: squares from the F end, the
        // remaining dashes, then S.
        EXPECT_TRUE(ShowsText(t.game, 7, 40, "  F", 13)) << speed;
        EXPECT_TRUE(ShowsText(t.game, 7, 43, std::string(squares, '\xFE'), 11)) << speed;
        // The bar takes columns 43 to 52 and S stands at 53 whatever the speed. At speed 3 the
        // squares fill 43 to 45 and seven dashes follow; at 10 or more there are no dashes.
        EXPECT_TRUE(ShowsText(t.game, 7, 43 + squares, std::string(10 - squares, '-') + "S", 13))
            << speed;
        EXPECT_TRUE(ShowsText(t.game, 4, 39, "<F>ASTER  S<L>OWER", 14));
    }
}

TEST(EliminatedDialog, Choices) {
    struct Case {
        const char* key;
        Phase phase;
        int faction, watch, hint, fast;
    };
    // Conceding moves CurrentFaction on from 2 to 3 before the result is recorded. Choices 2 and 3
    // keep the faction and set the watch and hint flags, differing only in FastMode; 4 and 5
    // change none of these fields.
    for (auto c : {Case{"1", Phase::RecordResult, 3, 0, 0, 0},
                   {"2", Phase::TurnStart, 2, 1, 1, 0},
                   {"3", Phase::TurnStart, 2, 1, 1, 1},
                   {"4", Phase::NewGame, 2, 0, 0, 0},
                   {"5", Phase::QuitHandOver, 2, 0, 0, 0}}) {
        TestGame t;
        t.ShowMap();
        t.game.state.CurrentFaction = 2;
        // 6 lies just past the last choice and must be ignored like Enter, without adding to the
        // single tone expected below.
        t.Keys({"6", "Enter", c.key});
        EXPECT_EQ(EliminatedDialog(t.game), c.phase) << c.key;
        EXPECT_EQ(t.game.state.CurrentFaction, c.faction) << c.key;
        EXPECT_EQ(t.game.state.WatchMode, c.watch) << c.key;
        EXPECT_EQ(t.game.state.QuitHintPending, c.hint) << c.key;
        EXPECT_EQ(t.game.state.FastMode, c.fast) << c.key;
        EXPECT_EQ(t.host.tones, 1u);
        EXPECT_EQ(t.host.lastFrequency, 600);
        EXPECT_EQ(RowText(t.game, 4), Row("")) << c.key;
    }
}

TEST(EliminatedDialog, ShowsItsChoicesWhileWaiting) {
    TestGame t;
    t.ShowMap();
    t.game.state.SoundOff = 1;
    EXPECT_THROW(EliminatedDialog(t.game), ScriptEnded);
    // SoundOff silences this dialog's tone, unlike the beep for a move past the army limit.
    EXPECT_EQ(t.host.tones, 0u);
    EXPECT_TRUE(ShowsText(t.game, 4, 39, "YOU ARE ELIMINATED", 2));
    EXPECT_TRUE(ShowsText(t.game, 5, 39, "1=Concede(Recorded)", 15));
    EXPECT_TRUE(ShowsText(t.game, 6, 39, "2=Continue Play   ", 15));
    EXPECT_TRUE(ShowsText(t.game, 7, 39, "3=FAST! Continue   ", 14));
    EXPECT_TRUE(ShowsText(t.game, 8, 39, "4=New Game  5=Quit ", 15));
}

TEST(QuitOptions, LeaveTheirOrderForTheTurnCycle) {
    struct Case {
        const char* key;
        int code, faction, watch, hint, fast;
    };
    // The choice is left in ResumeCode instead of being returned as a phase. Choices 2 and 3 share
    // code 12 and are told apart by FastMode. As in the elimination dialog, choice 1 advances the
    // faction from 2 to 3.
    for (auto c : {Case{"1", 11, 3, 1, 0, 0},
                   {"2", 12, 2, 1, 1, 0},
                   {"3", 12, 2, 1, 1, 1},
                   {"4", 13, 2, 1, 0, 0},
                   {"5", 14, 2, 1, 0, 0}}) {
        TestGame t;
        t.ShowMap();
        t.game.state.CurrentFaction = 2;
        // Watching is already on here, and no choice turns it off: even 4 and 5 leave WatchMode at
        // 1.
        t.game.state.WatchMode = 1;
        t.Keys({"#", c.key});
        QuitOptions(t.game);
        EXPECT_EQ(t.game.state.ResumeCode, c.code) << c.key;
        EXPECT_EQ(t.game.state.CurrentFaction, c.faction) << c.key;
        EXPECT_EQ(t.game.state.WatchMode, c.watch) << c.key;
        EXPECT_EQ(t.game.state.QuitHintPending, c.hint) << c.key;
        EXPECT_EQ(t.game.state.FastMode, c.fast) << c.key;
        EXPECT_EQ(t.host.lastFrequency, 600);
    }
}

TEST(QuitOptions, ShowsItsTitleAndTheChoices) {
    TestGame t;
    t.ShowMap();
    EXPECT_THROW(QuitOptions(t.game), ScriptEnded);
    EXPECT_TRUE(ShowsText(t.game, 4, 39, "QUIT OPTIONS:      ", 2));
    EXPECT_TRUE(ShowsText(t.game, 7, 39, "3=FAST! Continue   ", 14));
    // No order may be left behind before a choice is made, so the code is still 0 while the dialog
    // waits.
    EXPECT_EQ(t.game.state.ResumeCode, 0);
}

TEST(QuitHandOver, EndsTheGame) {
    TestGame t;
    t.ShowMap();
    // One key has to be enough to reach Phase::End; a further read would throw ScriptEnded.
    t.Keys({"Enter"});
    EXPECT_EQ(QuitHandOver(t.game), Phase::End);
}

}  // namespace
}  // namespace veldoria::test
