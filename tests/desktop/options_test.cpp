// The window's command line: what it accepts, what it refuses, and how it
// holds over the kept settings for one run only.
#include "frontend/sdl/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/settings.h"

namespace veldoria::desktop {
namespace {

// Hands argument lists straight to ParseOptions and reads back the two things it returns: the
// options, and an error text that is empty when the line is good. Good lines are checked field by
// field, bad ones by a fragment of the message. The parsed options are then laid over the kept
// settings by ForThisRun, and CarryChanges weighs the settings a run began with against those it
// ended with to find what to keep. The help text is searched for the window's keys as well.
TEST(ParseOptions, GoodCommandLines) {
    auto parsed = ParseOptions({"--fullscreen", "--scale=nearest", "--dir", "/tmp/v", "--mute"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.fullscreen, true);
    EXPECT_EQ(parsed.options.mute, true);
    EXPECT_EQ(parsed.options.scale, ScaleMode::Nearest);
    EXPECT_EQ(parsed.options.dir, std::filesystem::path("/tmp/v"));

    // A value may follow "=" or stand as the next argument. Here --scale and --dir swap the forms
    // they had above, so both options are read both ways.
    parsed = ParseOptions({"--scale", "integer", "--dir=games"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.scale, ScaleMode::Integer);
    EXPECT_EQ(parsed.options.dir, std::filesystem::path("games"));

    parsed = ParseOptions({"--palette=accessible", "--volume", "0", "--keypad=on", "--windowed"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.palette, "accessible");
    // Zero is a volume that was given, not a missing one: an optional holding 0 equals 0, an empty
    // one does not.
    EXPECT_EQ(parsed.options.volume, 0);
    EXPECT_EQ(parsed.options.keypad, KeypadMode::On);
    // --windowed sets fullscreen to false, which differs from leaving it unset: only a set false
    // can override a kept true.
    EXPECT_EQ(parsed.options.fullscreen, false);

    // Nothing given: nothing overrides the kept settings.
    parsed = ParseOptions({});
    // This asks whether each optional holds a value, not what the value is, so a field wrongly
    // filled with false or 0 fails here too.
    EXPECT_FALSE(parsed.options.scale || parsed.options.fullscreen || parsed.options.mute ||
                 parsed.options.palette || parsed.options.volume || parsed.options.keypad);
    EXPECT_FALSE(parsed.options.dir);
    parsed = ParseOptions({"--replay", "game.script", "--pace=instant"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.watch, std::filesystem::path("game.script"));
    EXPECT_EQ(parsed.options.pace, WatchPace::Instant);
    EXPECT_EQ(ParseOptions({"--replay=g", "--pace", "fast"}).options.pace, WatchPace::Fast);
    EXPECT_EQ(ParseOptions({"--replay=g"}).options.pace, WatchPace::Recorded);
    EXPECT_EQ(ParseOptions({"--players", "olympians,titans"}).options.players, "olympians,titans");
    EXPECT_EQ(ParseOptions({"--players=titans"}).options.players, "titans");  // the program refuses
    EXPECT_FALSE(ParseOptions({}).options.players);
    parsed = ParseOptions({"--players=olympians,titans", "--handover"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.handOver);
    EXPECT_FALSE(ParseOptions({}).options.handOver);
    // --record goes together with --continue, while the cases below refuse it beside --replay.
    parsed = ParseOptions({"--continue", "sent.txt", "--record=r", "--dir=d"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.continued, std::filesystem::path("sent.txt"));
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
    EXPECT_TRUE(ParseOptions({"--version"}).options.version);
}

TEST(ParseOptions, BadCommandLinesNameTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        const char* named;
    };
    // A bad value is named by the value alone, an unknown option by the whole argument. So
    // --scalex=sharp must not pass for --scale with a longer name, and 5x must not be read as 5.
    for (const auto& [args, named] : {
             Case{{"--fulscreen"}, "'--fulscreen'"},
             Case{{"extra"}, "'extra'"},
             Case{{"--scale=blurry"}, "'blurry'"},
             Case{{"--scale"}, "'--scale' needs a value"},
             Case{{"--replay"}, "'--replay' needs a value"},
             Case{{"--replay=g", "--pace=slow"}, "'slow'"},
             Case{{"--replay=g", "--record=h"}, "not recorded again"},
             Case{{"--pace=fast"}, "--pace is for watching a recording"},
             Case{{"--pace", "instant", "--dir=d"}, "give it with --replay"},
             Case{{"--replay=g", "--players=olympians,titans"}, "names its own players"},
             Case{{"--players"}, "'--players' needs a value"},
             Case{{"--handover"}, "--handover needs --players naming two or more factions"},
             Case{{"--handover", "--replay=g"}, "not played by hand-over"},
             Case{{"--continue"}, "'--continue' needs a value"},
             Case{{"--continue=s", "--replay=g"}, "give --continue or --replay"},
             Case{{"--continue=s", "--players=olympians,titans"}, "names its own players"},
             Case{{"--continue=s", "--handover"}, "played by hand-over already"},
             Case{{"--dir="}, "'--dir' needs a value"},
             Case{{"--dir"}, "'--dir' needs a value"},
             Case{{"--scalex=sharp"}, "'--scalex=sharp'"},
             Case{{"--palette=rainbow"}, "'rainbow'"},
             Case{{"--volume=101"}, "'101'"},
             Case{{"--volume=-1"}, "'-1'"},
             Case{{"--volume=5x"}, "'5x'"},
             Case{{"--keypad=maybe"}, "'maybe'"},
         }) {
        const auto parsed = ParseOptions(args);
        EXPECT_NE(parsed.error.find(named), std::string::npos) << parsed.error;
        // Whatever the problem, the message also points the player to --help.
        EXPECT_NE(parsed.error.find("--help"), std::string::npos) << parsed.error;
    }
}

// The command line is for this run: it wins over the file, and only what
// the player changes while playing is kept.
// The help's "Keys:" paragraph names every key the window keeps for itself.
TEST(ParseOptions, TheHelpNamesEveryWindowKey) {
    const std::string help = UsageText();
    const std::size_t keys = help.find("Keys:");
    ASSERT_NE(keys, std::string::npos);
    // The paragraph ends at the first blank line, so a key named elsewhere in the help does not
    // count. If no blank line follows, find gives npos and the count is still large enough for
    // substr to run to the end.
    const std::string paragraph = help.substr(keys, help.find("\n\n", keys) - keys);
    for (const char* key : {"F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Alt+Enter"})
        EXPECT_NE(paragraph.find(key), std::string::npos) << key << " in: " << paragraph;
}

TEST(SettingsStore, CommandLineOverridesWithoutBeingKept) {
    Settings kept;
    kept.palette = "accessible";
    kept.volume = 80;
    const ParsedOptions parsed = ParseOptions({"--palette=ega", "--mute", "--scale=nearest"});
    ASSERT_EQ(parsed.error, "");
    const Settings run = ForThisRun(kept, parsed.options);
    EXPECT_EQ(run.palette, "ega");
    EXPECT_TRUE(run.mute);
    EXPECT_EQ(run.scale, ScaleMode::Nearest);
    // No --volume was given, so the kept 80 shows through.
    EXPECT_EQ(run.volume, 80);

    Settings played = run;
    played.volume = 70;  // F5 during the game
    // What counts as a change is played against run, not against kept. Volume went from 80 to 70
    // and is carried; the palette is "ega" in both, so the kept "accessible" stays.
    const Settings toKeep = CarryChanges(kept, run, played);
    EXPECT_EQ(toKeep.volume, 70);
    EXPECT_EQ(toKeep.palette, "accessible");
    EXPECT_FALSE(toKeep.mute);
    // The test never set kept.scale, so Sharp is what a newly made Settings holds.
    EXPECT_EQ(toKeep.scale, ScaleMode::Sharp);

    played.palette = "accessible";  // F8 back again: now the player's choice
    EXPECT_EQ(CarryChanges(kept, run, played).palette, "accessible");
}

}  // namespace
}  // namespace veldoria::desktop
