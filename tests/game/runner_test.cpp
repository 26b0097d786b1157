// The headless runner and veldoria-headless: the dump, the screenshot and the
// refusals of bad command lines and scripts.
#include <gtest/gtest.h>
#include <png.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <sstream>

#include "game/map.h"
#include "tests/game/scenario.h"
#include "tests/support/command.h"
#include "tests/support/fifo.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;

const fs::path kTool = BuiltProgram("programs/headless/veldoria-headless");

// A file that cannot be opened gives an empty string, not an exception, so a dump that was not
// written shows up as a failed comparison. Binary mode keeps line endings as they stand, which the
// exact comparisons with run.dump and run.soundLog rely on.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the whole text is in the file before
// a tool started on the next line reads it.
void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Runs the tool with the arguments and returns its exit status; standard
// error goes to err.
int RunTool(const std::vector<std::string>& arguments, const fs::path& err) {
    // The empty third argument stands where the --help and --version checks pass a file for
    // standard output.
    return RunProgram(kTool, arguments, {}, err);
}

// Answers the level (5) and the largest army (4), then runs out at "PRESS ANY KEY", before the
// draw of who plays first. The comment line in the middle checks that such lines are skipped.
const char kScript[] = "clock 10:20:30.00\n# a comment\nkey 5\nkey 4\n";

TEST(Runner, ToolWritesTheSameDumpAsTheLibrary) {
    Scenario scenario;
    const fs::path dir = scenario.dir.path();
    WriteAll(dir / "script.txt", kScript);
    const std::vector<std::string> args = {"--dir",        dir.string(),
                                           "--script",     (dir / "script.txt").string(),
                                           "--dump",       (dir / "dump.txt").string(),
                                           "--screenshot", (dir / "shot.png").string()};
    ASSERT_EQ(RunTool(args, dir / "err.txt"), 0) << ReadAll(dir / "err.txt");
    const RunResult run = scenario.Run(kScript);
    EXPECT_EQ(ReadAll(dir / "dump.txt"), run.dump);
    const auto lines = DumpLines(run.dump);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "phase NewGame");
    EXPECT_TRUE(HasLine(run.dump, "Level 5"));
    EXPECT_TRUE(HasLine(run.dump, "row 5    PRESS ANY KEY"));
    EXPECT_TRUE(HasLine(run.dump, "row 4"));
    for (const std::string& line : lines) EXPECT_NE(line.back(), ' ') << line;

    // The screenshot holds the composed frame in the EGA colours.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, (dir / "shot.png").string().c_str()), 0);
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 350u);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> frame{};
    ComposeFrame(run.screen, frame);
    int wrong = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const std::uint32_t colour = kEgaPalette[frame[i]];
        wrong += rgb[i * 3] != (colour >> 16 & 0xFF) || rgb[i * 3 + 1] != (colour >> 8 & 0xFF) ||
                 rgb[i * 3 + 2] != (colour & 0xFF);
    }
    EXPECT_EQ(wrong, 0);
}

#ifndef _WIN32
// Every output option follows one rule: a link is followed and the file it
// leads to is written, the link staying; a FIFO is written into, never
// replaced; a folder is refused before the game runs.
TEST(Runner, EveryOutputFollowsOneRuleForLinksFifosAndFolders) {
    Scenario scenario;
    const fs::path dir = scenario.dir.path();
    const std::string script = std::string(kScript) + "key Space\n";
    WriteAll(dir / "script.txt", script);
    const RunResult run = scenario.Run(script);
    struct Output {
        const char* option;
        std::string begins;  // what the output starts with
    };
    const Output outputs[] = {{"--dump", "phase "},
                              {"--sound-log", run.soundLog.substr(0, 6)},
                              {"--chronicle", "turn,"},
                              {"--screenshot", "\x89PNG"}};
    ASSERT_FALSE(run.soundLog.empty());
    const auto arguments = [&](const std::vector<fs::path>& targets) {
        std::vector<std::string> args = {"--dir", dir.string(), "--script",
                                         (dir / "script.txt").string()};
        for (std::size_t i = 0; i < targets.size(); ++i) {
            args.push_back(outputs[i].option);
            args.push_back(targets[i].string());
        }
        return args;
    };
    // Links to files there, and to files not there yet.
    for (const bool there : {true, false}) {
        std::vector<fs::path> links;
        for (const Output& output : outputs) {
            const fs::path file = dir / (std::string(output.option + 2) + ".out");
            fs::remove(file);
            if (there) WriteAll(file, "old");
            links.push_back(dir / (std::string(output.option + 2) + ".link"));
            fs::remove(links.back());
            fs::create_symlink(file.filename(), links.back());
        }
        ASSERT_EQ(RunTool(arguments(links), dir / "err.txt"), 0) << ReadAll(dir / "err.txt");
        for (std::size_t i = 0; i < links.size(); ++i) {
            EXPECT_TRUE(fs::is_symlink(links[i])) << outputs[i].option;
            EXPECT_EQ(ReadAll(links[i]).rfind(outputs[i].begins, 0), 0u) << outputs[i].option;
        }
        EXPECT_EQ(ReadAll(links[0]), run.dump);
    }
    // FIFOs, straight and through a link.
    for (const bool linked : {false, true}) {
        std::vector<std::unique_ptr<FifoReader>> readers;
        std::vector<fs::path> targets;
        for (const Output& output : outputs) {
            const std::string name = std::string(output.option + 2) + (linked ? ".lf" : ".fifo");
            readers.push_back(std::make_unique<FifoReader>(dir / name));
            targets.push_back(readers.back()->path());
            if (linked) {
                targets.back() = dir / (name + ".link");
                fs::create_symlink(name, targets.back());
            }
        }
        ASSERT_EQ(RunTool(arguments(targets), dir / "err.txt"), 0) << ReadAll(dir / "err.txt");
        for (std::size_t i = 0; i < readers.size(); ++i) {
            EXPECT_EQ(fs::symlink_status(readers[i]->path()).type(), fs::file_type::fifo);
            const std::string text = readers[i]->Take();
            EXPECT_EQ(text.rfind(outputs[i].begins, 0), 0u) << outputs[i].option;
            if (i == 0) {
                EXPECT_EQ(text, run.dump);
            }
        }
    }
    // A folder, or a link to one, is refused for every option, and stays.
    fs::create_directory(dir / "folder");
    fs::create_symlink("folder", dir / "folder.link");
    for (const char* name : {"folder", "folder.link"}) {
        for (const Output& output : outputs) {
            std::vector<std::string> args = arguments({});
            args.push_back(output.option);
            args.push_back((dir / name).string());
            EXPECT_EQ(RunTool(args, dir / "err.txt"), 2) << output.option;
            EXPECT_NE(ReadAll(dir / "err.txt").find("it is a folder"), std::string::npos)
                << ReadAll(dir / "err.txt");
        }
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

// What a run killed in the middle of writing an output left beside it goes
// at the next write of that output; another name's, or a running process's,
// stays.
TEST(Runner, AnOutputsLeftoversGoAtItsNextWrite) {
    Scenario scenario;
    const fs::path dir = scenario.dir.path();
    WriteAll(dir / "script.txt", kScript);
    const std::vector<std::string> leftovers = {"out.csv.tmp999999999-0",
                                                "shot.png.tmp999999999-3"};
    for (const std::string& name : leftovers) WriteAll(dir / name, "torn");
    const std::string running = "out.csv.tmp" + std::to_string(::getpid()) + "-0";
    WriteAll(dir / running, "still being written");
    WriteAll(dir / "other.csv.tmp999999999-0", "another name's");
    ASSERT_EQ(RunTool({"--dir", dir.string(), "--script", (dir / "script.txt").string(), "--dump",
                       (dir / "dump.txt").string(), "--chronicle", (dir / "out.csv").string(),
                       "--screenshot", (dir / "shot.png").string()},
                      dir / "err.txt"),
              0)
        << ReadAll(dir / "err.txt");
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(dir / name)) << name;
    EXPECT_TRUE(fs::exists(dir / running));
    EXPECT_TRUE(fs::exists(dir / "other.csv.tmp999999999-0"));
}
#endif

TEST(Runner, SoundLogNamesEveryToneWithItsTickFrequencyAndLength) {
    // The draw of who plays first clicks once a step, two ticks apart.
    Scenario scenario;
    const fs::path dir = scenario.dir.path();
    // The added Space answers "PRESS ANY KEY", so the run goes on through the draw and into the
    // first turn.
    const std::string script = std::string(kScript) + "key Space\n";
    WriteAll(dir / "script.txt", script);
    const std::vector<std::string> args = {"--dir",       dir.string(),
                                           "--script",    (dir / "script.txt").string(),
                                           "--dump",      (dir / "dump.txt").string(),
                                           "--sound-log", (dir / "sounds.txt").string()};
    ASSERT_EQ(RunTool(args, dir / "err.txt"), 0) << ReadAll(dir / "err.txt");
    const RunResult run = scenario.Run(script);
    EXPECT_EQ(ReadAll(dir / "sounds.txt"), run.soundLog);
    // The clicks come first, then whatever the first turn sounds.
    std::size_t clicks = 0;
    std::uint64_t previous = 0;
    for (const std::string& text : DumpLines(run.soundLog)) {
        std::istringstream line(text);
        std::uint64_t tick = 0;
        std::string kind, length;
        int hertz = 0;
        line >> tick >> kind >> hertz >> length;
        // Only the unbroken run of clicks at the front is measured; the first other sound ends the
        // loop, so a later 50 Hz tone cannot spoil the count or the spacing.
        if (kind != "tone" || hertz != 50) break;
        EXPECT_EQ(length, "0.04") << text;
        // The first click has no predecessor to be two ticks after.
        if (clicks > 0) {
            EXPECT_EQ(tick, previous + 2) << text;
        }
        previous = tick;
        ++clicks;
    }
    EXPECT_GE(clicks, 8u);
    EXPECT_LE(clicks, 19u);
    // The dump's count covers the whole log, the first turn's sounds included, with one line for
    // each sound.
    EXPECT_EQ(DumpValue(run.dump, "tones"), std::to_string(DumpLines(run.soundLog).size()));
}

TEST(Runner, RefusesBadCommandLinesAndScripts) {
    TempDir dir;
    WriteAll(dir.path() / "bad.txt", "key 1\nfrobnicate now\n");
    WriteAll(dir.path() / "good.txt", "key 1\n");
    WriteAll(dir.path() / "titans.txt", "players olympians,titans\nkey 1\n");
    WriteAll(dir.path() / "nobody.txt", "players argonauts\nkey 1\n");
    WriteAll(dir.path() / "alone.txt", "players olympians\nhandover 0123456789abcdef\nkey 1\n");
    WriteAll(dir.path() / "unnamed.txt", "handover 0123456789abcdef\nkey 1\n");
    const std::string d = dir.path().string();
    const std::string titans = (dir.path() / "titans.txt").string();
    const std::string bad = (dir.path() / "bad.txt").string();
    const std::string good = (dir.path() / "good.txt").string();
    const std::string none = (dir.path() / "none.txt").string();
    const fs::path err = dir.path() / "err.txt";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    WriteAll(dir.path() / "huge.txt", std::string(kScriptLimit, '#') + "\n");
#ifndef _WIN32
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
#endif
    const Case cases[] = {
        {{"--dir", d, "--script", bad}, 2, "line 2"},
        // Read as an empty script before: a directory, a FIFO that never
        // ends.
        {{"--dir", d, "--script", d}, 1, "not a file that can be read"},
#ifndef _WIN32
        {{"--dir", d, "--script", fifo}, 1, "not a file that can be read"},
#endif
        {{"--dir", d, "--script", (dir.path() / "huge.txt").string()}, 1, "larger than 4 MiB"},
        {{"--dir", d, "--script", good, "--speed", "9"}, 2, "--speed"},
        {{"--dir", d, "--script", good, "--max-ticks", "many"}, 2, "--max-ticks"},
        {{"--dir", d, "--script", good, "--max-still-polls", "-1"}, 2, "--max-still-polls"},
        {{"--dir", d}, 2, "--script"},
        {{"--dir", d, "--script", none}, 1, "no such file"},
        // Who plays: each refusal of the list, exit 2 with the four named.
        {{"--dir", d, "--script", good, "--players", "titans"},
         2,
         "--players: the olympians are missing: name the factions people play, comma-separated, "
         "from olympians, calydonians, argonauts and titans"},
        {{"--dir", d, "--script", good, "--players", "olympians,elves"},
         2,
         "--players: unknown faction 'elves': name the factions"},
        {{"--dir", d, "--script", good, "--players", "olympians,titans,olympians"},
         2,
         "--players: olympians given twice: name the factions"},
        {{"--dir", d, "--script", good, "--players", "olympians,,titans"},
         2,
         "--players: an empty name in the list: name the factions"},
        {{"--dir", d, "--script", good, "--players", ""}, 2, "--players: no faction is named"},
        // The script's own list is refused the same way, naming its line.
        {{"--dir", d, "--script", (dir.path() / "nobody.txt").string()},
         2,
         "line 1: players: the olympians are missing"},
        // Option and script disagree: refused, never one quietly chosen.
        {{"--dir", d, "--script", titans, "--players", "olympians,argonauts"},
         2,
         "line 1: the script's players olympians,titans differ from the option's "
         "olympians,argonauts"},
        {{"--dir", d, "--script", titans, "--players", "olympians"},
         2,
         "differ from the option's olympians;"},
        // A game played by hand-over is one of several people.
        {{"--dir", d, "--script", (dir.path() / "alone.txt").string()},
         2,
         "line 2: handover: a game played by hand-over needs two or more factions played by "
         "people"},
        {{"--dir", d, "--script", (dir.path() / "unnamed.txt").string()},
         2,
         "line 1: handover needs a players line before it"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(RunTool(k.arguments, err), k.status) << k.arguments.back();
        EXPECT_NE(ReadAll(err).find(k.message), std::string::npos) << ReadAll(err);
    }
    // --help and --version answer on standard output and succeed.
    const fs::path out = dir.path() / "out.txt";
    for (const char* option : {"--help", "--version"}) {
        EXPECT_EQ(RunProgram(kTool, {option}, out, err), 0) << option;
        EXPECT_EQ(ReadAll(err), "") << option;
        EXPECT_NE(ReadAll(out).find("veldoria-headless"), std::string::npos) << option;
    }
    const std::string version = ReadAll(out);  // the last one asked
    ASSERT_GT(version.size(), 18u);
    EXPECT_EQ(version.rfind("veldoria-headless ", 0), 0u);
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version[18]))) << version;
    EXPECT_THROW(RunScript(dir.path(), "key 1\nfrobnicate now\n"), ScriptError);
}

// Every file the tool is asked to write and cannot ends the run with a
// message and status 1, whatever the others did: never a run that ends with
// nothing written and says nothing.  The dump still reaches the files that
// can be written.
TEST(Runner, AnOutputThatCannotBeWrittenFailsTheRunWithAMessage) {
    Scenario scenario;
    const fs::path dir = scenario.dir.path();
    WriteAll(dir / "script.txt", kScript);
    // (A folder is refused before the game runs: the outputs' rule.)
    for (const char* option : {"--dump", "--sound-log", "--chronicle", "--screenshot"}) {
        for (const fs::path& target : {dir / "missing" / "out.txt"}) {
            SCOPED_TRACE(std::string(option) + " " + target.string());
            std::vector<std::string> args = {"--dir",    dir.string(),
                                             "--script", (dir / "script.txt").string(),
                                             option,     target.string()};
            if (std::string_view(option) != "--dump")
                args.insert(args.end(), {"--dump", (dir / "dump.txt").string()});
            fs::remove(dir / "dump.txt");
            EXPECT_EQ(RunTool(args, dir / "err.txt"), 1);
            EXPECT_NE(ReadAll(dir / "err.txt").find("cannot write"), std::string::npos)
                << ReadAll(dir / "err.txt");
            EXPECT_FALSE(fs::exists(dir / "missing"));
            if (std::string_view(option) != "--dump") {
                EXPECT_EQ(DumpValue(ReadAll(dir / "dump.txt"), "phase"), "NewGame");
            }
        }
    }
#ifndef _WIN32
    // A write cut short by a file size limit, which only the close of the
    // file reports: the dump is larger than the limit, the message is not.
    const std::vector<std::string> args = {"--dir",    dir.string(),
                                           "--script", (dir / "script.txt").string(),
                                           "--dump",   (dir / "dump.txt").string()};
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int status = RunTool(args, dir / "err.txt");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(status, 1);
    EXPECT_NE(ReadAll(dir / "err.txt").find("cannot write"), std::string::npos)
        << ReadAll(dir / "err.txt");
#endif
}

TEST(Runner, TheClockStartsAtTheFirstClockLineWhereverItStands) {
    const std::uint32_t ten = *ParseClock("10:00:00.00"), eleven = *ParseClock("11:00:00.00");
    struct Case {
        const char* script;
        std::uint32_t start;
    };
    // The first clock line in script order counts, not the earliest time: in the second case 11:00
    // wins although 10:00 follows it. A script with no clock line starts at tick 0.
    for (auto [script, start] : {Case{"key 1\nclock 10:00:00.00\nkey 2\nclock 11:00:00.00\n", ten},
                                 {"wait 3\nclock 11:00:00.00\nclock 10:00:00.00\n", eleven},
                                 {"clock 10:00:00.00\nclock 11:00:00.00\n", ten},
                                 {"key 1\nwait 5\n", 0}})
        EXPECT_EQ(StartTick(ParseScript(script)), start) << script;
}

TEST(Runner, MaxTicksStopsARunThatWouldGoOn) {
    Scenario scenario;
    // The title stands for 54 ticks, so a limit of 20 falls within it. Reaching the limit is no
    // error, hence the empty run.error below.
    const RunResult run = RunScript(scenario.dir.path(), "key 1\n", 20);
    EXPECT_EQ(DumpValue(run.dump, "phase"), "StartUp");  // stopped inside the title's wait
    EXPECT_EQ(run.error, "");
}

// A computer-only game watched fast that never ends: the clock never moves,
// so no tick limit stops it.  The default bound stops it, the dump is
// written, and the status says the game was stopped, not ended.
TEST(Runner, StopsAFastWatchThatNeverEndsWithADump) {
    Scenario scenario;
    const fs::path dir = scenario.dir.path();
    const fs::path script = fs::path(VELDORIA_SOURCE_DIR) / "tests/game/data/endless-watch.script";
    struct Case {
        std::vector<std::string> bound;
        const char* message;
    };
    // The default bound, and --max-still-polls stopping the same game sooner,
    // at the very look it names.
    for (const Case& c : {Case{{}, "stopped after 200000 looks at the keyboard in a row"},
                          Case{{"--max-still-polls", "1000"}, "stopped after 1000 looks"}}) {
        std::vector<std::string> args = {"--dir",    dir.string(),
                                         "--script", script.string(),
                                         "--dump",   (dir / "dump.txt").string()};
        args.insert(args.end(), c.bound.begin(), c.bound.end());
        ASSERT_EQ(RunTool(args, dir / "err.txt"), 3) << ReadAll(dir / "err.txt");
        const std::string err = ReadAll(dir / "err.txt");
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find("with the clock standing still"), std::string::npos);
        const std::string dump = ReadAll(dir / "dump.txt");
        EXPECT_EQ(DumpValue(dump, "phase"), "NextTurn");
        EXPECT_EQ(DumpValue(dump, "WatchMode"), "1");
        EXPECT_EQ(DumpValue(dump, "FastMode"), "1");
    }
    // A bound of 0 lifts it; a small one stops the same game sooner, at the
    // very look it names.
    const RunResult run = RunScript(dir, ReadAll(script), kDefaultMaxTicks, false, 1000);
    EXPECT_EQ(run.stopped.rfind("stopped after 1000 looks at the keyboard", 0), 0u) << run.stopped;
    EXPECT_EQ(run.error, "");
}

TEST(Runner, ReadsGlyphsBackAndMarksStrangeCells) {
    TestGame t;
    t.ShowMap();
    ClearMessageArea(t.game);
    MessageLine(t.game, "AB 12", 6, 14, 0);
    // The text fills columns 0 to 4. The mark lies in column 6, at x = 304 + 48 = 352, and covers
    // just a corner of that cell. It matches no glyph, so it reads back as "?", with the untouched
    // column 5 as a blank before it.
    t.game.display.FILLBOX(304 + 6 * 8, 40, 304 + 6 * 8 + 2, 41, 5);  // a stray mark
    EXPECT_EQ(ReadTextRow(t.game.display.screen(), 6), "AB 12 ?");
}

}  // namespace
}  // namespace veldoria::test
