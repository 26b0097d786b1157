// The kept settings: the file's text both ways, its problems, the store's
// whole-or-nothing writes, and this run's command line over them.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "frontend/settings.h"
#include "platform/files.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

// A directory of the test's own, removed when it goes out of scope. The process id and the test's
// name are in the path, so tests running side by side do not share a settings file.
struct TempDir {
    TempDir() {
        path = fs::temp_directory_path() /
               ("veldoria-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, as tests here rely on
        // starting without a file.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// Settings unlike the defaults, for instance volume 35 against 100 and "accessible" against "ega",
// so that a value lost on the way through the file shows up as a difference.
Settings Changed() {
    Settings s;
    s.scale = ScaleMode::Integer;
    s.fullscreen = true;
    s.palette = "accessible";
    s.volume = 35;
    s.mute = true;
    s.keypad = KeypadMode::Off;
    s.gamepad = true;
    s.width = 1000;
    s.height = 700;
    return s;
}

TEST(Settings, EverySettingSurvivesTheFile) {
    const ParsedSettings back = ParseSettings(SettingsText(Changed()));
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.settings, Changed());
    // The defaults, volume 100 among them, read back without a problem.
    const ParsedSettings defaults = ParseSettings(SettingsText(Settings{}));
    EXPECT_TRUE(defaults.problems.empty());
    EXPECT_EQ(defaults.settings, Settings{});
    // 100 is the highest volume taken; 101 is refused in a later test. Starting from 35 shows that
    // the line was really read.
    const ParsedSettings loud = ParseSettings("volume = 100\n", Changed());
    EXPECT_TRUE(loud.problems.empty());
    EXPECT_EQ(loud.settings.volume, 100);
}

// Mixes both kinds of line end, a blank line, a tab, uneven spaces around the equals sign and a
// last line without an end.
TEST(Settings, ReadsThePlayersOwnSpacingAndComments) {
    const ParsedSettings parsed =
        ParseSettings("# mine\r\n\n  palette=accessible  \r\nvolume =7\n\tmute= yes");
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.settings.palette, "accessible");
    EXPECT_EQ(parsed.settings.volume, 7);
    EXPECT_TRUE(parsed.settings.mute);
}

TEST(Settings, EachBadLineIsNamedAndItsDefaultKept) {
    const ParsedSettings parsed = ParseSettings(
        "volume = 40\nvolume = 101\npalette = sepia\nfullscreen = maybe\nwidth = 100\n"
        "colour = red\njust words\nscale = integer\nheight = 9x\ngamepad = on\n");
    // Ten lines, seven problems: the first volume, the width and the scale are good. A width of
    // 100 is raised to the least, not reported.
    ASSERT_EQ(parsed.problems.size(), 7u);
    EXPECT_NE(parsed.problems[0].find("line 2"), std::string::npos) << parsed.problems[0];
    EXPECT_NE(parsed.problems[1].find("'sepia'"), std::string::npos) << parsed.problems[1];
    EXPECT_NE(parsed.problems[3].find("unknown setting 'colour'"), std::string::npos);
    EXPECT_NE(parsed.problems[4].find("line 7"), std::string::npos) << parsed.problems[4];
    // The bad lines are also given back word for word, in the same order as the problems.
    EXPECT_EQ(parsed.badLines, (std::vector<std::string>{
                                   "volume = 101", "palette = sepia", "fullscreen = maybe",
                                   "colour = red", "just words", "height = 9x", "gamepad = on"}));
    // A bad value leaves what was there: the default, or a good line before.
    EXPECT_EQ(parsed.settings.volume, 40);
    EXPECT_EQ(parsed.settings.palette, "ega");
    EXPECT_FALSE(parsed.settings.fullscreen);
    EXPECT_EQ(parsed.settings.width, kMinWindowWidth) << "a size too small is brought up";
    // "9x" is refused whole; its leading 9 is not taken as the height.
    EXPECT_EQ(parsed.settings.height, 0);
    EXPECT_EQ(parsed.settings.scale, ScaleMode::Integer);
}

// A window size is a wish: read and written within the limits, so the game
// always takes back the file it wrote.
TEST(Settings, SizesAreReadAndWrittenWithinTheLimits) {
    struct Case {
        int width, height, keptWidth, keptHeight;
    };
    // The limits are 320 by 240 below and 16384 above, and each side is held on its own: 99999 by
    // 300 becomes 16384 by 300.
    for (const Case& c : {Case{200, 100, 320, 240}, Case{16384, 16384, 16384, 16384},
                          Case{99999, 300, 16384, 300}, Case{1000, 700, 1000, 700}}) {
        Settings s;
        s.width = c.width;
        s.height = c.height;
        const std::string text = SettingsText(s);
        const ParsedSettings back = ParseSettings(text);
        EXPECT_TRUE(back.problems.empty()) << text;
        EXPECT_EQ(back.settings.width, c.keptWidth) << text;
        EXPECT_EQ(back.settings.height, c.keptHeight) << text;
        // The same sizes as a player would type them. The round trip above passes if either the
        // writer or the reader applies the limits; this one needs the reader to.
        const ParsedSettings asked = ParseSettings("width = " + std::to_string(c.width) +
                                                   "\nheight = " + std::to_string(c.height));
        EXPECT_TRUE(asked.problems.empty()) << c.width;
        EXPECT_EQ(asked.settings.width, c.keptWidth);
        EXPECT_EQ(asked.settings.height, c.keptHeight);
    }
    // A negative number is a problem to report, not a small size to bring up to 320.
    EXPECT_EQ(ParseSettings("width = -5").problems.size(), 1u);
}

// The size a file asks for opens within the desktop, in the window's shape
// when the desktop cannot hold it, never below the least.
TEST(Settings, AKeptSizeOpensWithinTheDesktop) {
    struct Case {
        Size kept, usable, opened;
    };
    const Case cases[] = {
        {{16384, 16384}, {1280, 1024}, {1280, 960}},
        {{1000, 500}, {1280, 1024}, {1000, 500}},  // the player's own shape, held
        {{1280, 1024}, {1280, 1024}, {1280, 1024}},
        {{2000, 500}, {1280, 1024}, {1280, 960}},
        // width = 50, height = 99999 as the file's limits leave it.
        {{kMinWindowWidth, kMaxWindowSide}, {1920, 1080}, {1440, 1080}},
        {{1000, 700}, {300, 200}, {kMinWindowWidth, kMinWindowHeight}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeptWindowSize(c.kept.w, c.kept.h, c.usable.w, c.usable.h), c.opened)
            << c.kept.w << " x " << c.kept.h << " on " << c.usable.w << " x " << c.usable.h;
    }
}

// The web page's address options are lines read over the kept settings.
TEST(Settings, LinesGoOverTheSettingsGiven) {
    const ParsedSettings parsed = ParseSettings("volume = 70\npalette = sepia\n", Changed());
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_NE(parsed.problems[0].find("line 2: palette 'sepia'"), std::string::npos);
    // The refused palette leaves the "accessible" that was given, not the default "ega"; just the
    // volume changes.
    Settings want = Changed();
    want.volume = 70;
    EXPECT_EQ(parsed.settings, want);
}

TEST(SettingsStore, WritesOnlyChangesAndReadsThemBack) {
    TempDir dir;
    SettingsStore store(dir.path);
    // No file yet is no error: the defaults come back.
    EXPECT_EQ(store.Load(), Settings{});
    // Save succeeds without writing when the settings equal those it already holds.
    EXPECT_TRUE(store.Save(Settings{}));
    EXPECT_FALSE(fs::exists(store.path())) << "nothing changed: nothing written";
    EXPECT_TRUE(store.Save(Changed()));
    // A second store has nothing in memory, so what it loads must have come from the file.
    SettingsStore again(dir.path);
    EXPECT_EQ(again.Load(), Changed());
    EXPECT_FALSE(again.damaged());
}

TEST(SettingsStore, LoadRemovesWhatAKilledWriteLeftBehind) {
    TempDir dir;
    // Named after the settings file with a temporary ending, so Load takes it for its own
    // leftover. The next file has the same ending but another name before it, and must stay.
    const fs::path stale = dir.path / "veldoria.conf.tmp999999999-0";
    const fs::path other = dir.path / "notes.conf.tmp999999999-0";
    std::ofstream(stale) << "volume = 5\n";
    std::ofstream(other) << "the player's\n";
    SettingsStore store(dir.path);
    // The leftover's volume of 5 is not read as a setting.
    EXPECT_EQ(store.Load(), Settings{});
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(other));
}

// A file with a bad line is reported once; the next change writes the file
// whole with the good settings and the bad line kept as a comment, and from
// then on the file reads cleanly and changes are kept again.
TEST(SettingsStore, KeepsABadLineAsACommentAndChangesAgain) {
    TempDir dir;
    // The third line ends in a capital letter O, not a zero, so it is no number and the 50 before
    // it stands.
    const std::string mine = "# my own note\nvolume = 50\nvolume = 10O\npalette = accessible\n";
    ASSERT_TRUE(files::WriteWhole(dir.path / SettingsStore::kFileName, mine));
    SettingsStore store(dir.path);
    ::testing::internal::CaptureStderr();
    const Settings loaded = store.Load();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(loaded.volume, 50);
    EXPECT_EQ(loaded.palette, "accessible");
    // A bad line is a problem but not damage: the store may still save, unlike with the unreadable
    // file in a later test.
    EXPECT_FALSE(store.damaged());
    EXPECT_EQ(store.problem(), "A line of the settings file was not understood");
    EXPECT_NE(said.find("line 3"), std::string::npos) << said;
    // The first and last place found are the same only if the text occurs once.
    EXPECT_EQ(said.find("line 3"), said.rfind("line 3")) << "each problem once: " << said;
    // Saving what was just loaded must not rewrite the file, even though it holds a bad line.
    EXPECT_TRUE(store.Save(loaded));
    EXPECT_EQ(files::ReadWhole(dir.path / SettingsStore::kFileName, 1000).content, mine)
        << "nothing changed: the player's file stays";

    Settings louder = loaded;
    louder.volume = 60;
    EXPECT_TRUE(store.Save(louder));
    const std::string written = files::ReadWhole(dir.path / SettingsStore::kFileName, 1000).content;
    // The line ends on both sides show that the bad line stands alone as a comment, with its text
    // unaltered.
    EXPECT_NE(written.find("\n# volume = 10O\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\n# my own note\n"), std::string::npos) << written;
    SettingsStore again(dir.path);
    ::testing::internal::CaptureStderr();
    // The old line is now a comment, so a fresh store reports nothing and has no problem to show.
    EXPECT_EQ(again.Load(), louder);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(again.problem(), "");
    louder.volume = 70;
    EXPECT_TRUE(again.Save(louder));
    EXPECT_EQ(SettingsStore(dir.path).Load().volume, 70);
    // The kept line stays through every later change, once.
    const std::string later = files::ReadWhole(dir.path / SettingsStore::kFileName, 1000).content;
    EXPECT_NE(later.find("\n# volume = 10O\n"), std::string::npos) << later;
    // A second change must carry the kept line and its heading along without adding them again.
    EXPECT_EQ(later.find("10O"), later.rfind("10O")) << later;
    EXPECT_EQ(later.find("Kept from before"), later.rfind("Kept from before")) << later;
}

// A settings file the game cannot read, or far too long to be one: the
// defaults, and it is never written over.
TEST(SettingsStore, LeavesAnUnreadableOrHugeFileAsItIs) {
    TempDir dir;
    const fs::path file = dir.path / SettingsStore::kFileName;
    // A directory under the settings file's name: something is there, but it cannot be read as a
    // file.
    fs::create_directory(file);
    {
        SettingsStore store(dir.path);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(store.Load(), Settings{});
        // After a failed load Save refuses, since writing would replace content the store never
        // read.
        EXPECT_FALSE(store.Save(Changed()));
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot be read"),
                  std::string::npos);
        EXPECT_TRUE(fs::is_directory(file));
    }
    fs::remove(file);
    // Starts with a good line and goes on as a comment, so only its length, 11 bytes over the
    // limit, can get it refused. The volume of 5 must not be taken either.
    const std::string huge = "volume = 5\n" + std::string(SettingsStore::kFileLimit, '#');
    ASSERT_TRUE(files::WriteWhole(file, huge));
    SettingsStore store(dir.path);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store.Load(), Settings{});
    EXPECT_FALSE(store.Save(Changed()));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("too large"), std::string::npos);
    EXPECT_EQ(fs::file_size(file), huge.size());
}

// A file of 20,000 bad lines: reported in a few lines, rewritten within the
// limit the game reads (what does not fit is named and dropped), and read
// back with the change.
TEST(SettingsStore, AFileOfManyBadLinesIsRewrittenWithinTheReadLimit) {
    TempDir dir;
    const fs::path file = dir.path / SettingsStore::kFileName;
    std::string bad;
    for (int i = 0; i < 20000; ++i) bad += "?\n";
    ASSERT_LE(bad.size(), SettingsStore::kFileLimit);
    ASSERT_TRUE(files::WriteWhole(file, "# my own note\n" + bad));
    SettingsStore store(dir.path);
    ::testing::internal::CaptureStderr();
    store.Load();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 5) << said;
    EXPECT_NE(said.find("19997 more lines"), std::string::npos) << said;
    EXPECT_NE(said.find("drops the last"), std::string::npos) << said;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(store.Save(Changed()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    const std::string written = files::ReadWhole(file, SettingsStore::kFileLimit).content;
    ASSERT_FALSE(written.empty()) << "within the limit";
    EXPECT_NE(written.find("\n# my own note\n"), std::string::npos);
    EXPECT_NE(written.find("\n# ?\n"), std::string::npos);
    SettingsStore again(dir.path);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(again.Load(), WithinLimits(Changed()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(again.damaged());
    Settings quieter = Changed();
    quieter.volume = 5;
    EXPECT_TRUE(again.Save(quieter));
    EXPECT_EQ(SettingsStore(dir.path).Load().volume, 5);
}

// A line quoted in a message never steers the terminal: its control bytes
// are written as \xNN, and a long line is cut.
TEST(Settings, AQuotedLineHasNoControlBytes) {
    const ParsedSettings parsed =
        ParseSettings("\x1b]0;owned\x07\x1b[2J\nvol\xc2\x9bume = 5\npalette = \x1b[31m\n" +
                      std::string(100, 'z') + "\n");
    ASSERT_EQ(parsed.problems.size(), 4u);
    for (const std::string& problem : parsed.problems) {
        for (const char c : problem) {
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << problem;
        }
        EXPECT_EQ(problem.find("\xc2\x9b"), std::string::npos) << problem;
        EXPECT_LT(problem.size(), 90u) << problem;
    }
    EXPECT_NE(parsed.problems[0].find("\\x1B]0;owned\\x07\\x1B[2J"), std::string::npos)
        << parsed.problems[0];
    EXPECT_NE(parsed.problems[1].find("vol\\xC2\\x9Bume"), std::string::npos) << parsed.problems[1];
    EXPECT_NE(parsed.problems[3].find("zzz..."), std::string::npos) << parsed.problems[3];
    // The lines themselves are kept as they were, for the file.
    EXPECT_EQ(parsed.badLines[0], "\x1b]0;owned\x07\x1b[2J");
}

#ifndef _WIN32
// A settings file that is a link: the file it leads to is updated and the
// link stays; a link to no regular file, or to a file of no settings, is
// left as it is, with what it leads to.
TEST(SettingsStore, ALinkIsFollowedOrLeftWithWhatItLeadsTo) {
    TempDir dir;
    const fs::path link = dir.path / SettingsStore::kFileName;
    fs::create_directory(dir.path / "dotfiles");
    const fs::path target = dir.path / "dotfiles" / "veldoria.conf";
    ASSERT_TRUE(files::WriteWhole(target, "volume = 50\n"));
    fs::create_symlink(fs::path("dotfiles") / "veldoria.conf", link);
    {
        SettingsStore store(dir.path);
        EXPECT_EQ(store.Load().volume, 50);
        EXPECT_TRUE(store.Save(Changed()));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(SettingsStore(dir.path).Load(), WithinLimits(Changed()));
        EXPECT_NE(files::ReadWhole(target, 1000).content.find("volume = 35"), std::string::npos);
    }
    struct Case {
        const char* what;
        const char* leadsTo;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    const std::string notSettings = "alias ls='ls -F'\nexport EDITOR=vi\n";
    const Case cases[] = {
        {"a folder", "folder", [](const fs::path& p) { fs::create_directory(p); },
         "no regular file"},
        {"nothing", "missing", [](const fs::path&) {}, "no regular file"},
        {"a FIFO", "fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "no regular file"},
        {"another file", "bashrc",
         [&](const fs::path& p) { ASSERT_TRUE(files::WriteWhole(p, notSettings)); },
         "holds no settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(link);
        const fs::path there = dir.path / c.leadsTo;
        c.make(there);
        fs::create_symlink(c.leadsTo, link);
        const auto before = fs::symlink_status(there).type();
        SettingsStore store(dir.path);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(store.Load(), Settings{});
        EXPECT_FALSE(store.Save(Changed()));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_TRUE(store.damaged());
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::symlink_status(there).type(), before);
        if (std::string(c.leadsTo) == "bashrc") {
            EXPECT_EQ(files::ReadWhole(there, 1000).content, notSettings);
        }
    }
}

#endif

TEST(SettingsStore, AFileThatCannotBeWrittenLeavesTheOldOne) {
    TempDir dir;
    // Neither directory exists, so there is nowhere to write the file. Save has to return false
    // and say so on the error output.
    SettingsStore store(dir.path / "missing" / "deeper");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save(Changed()));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("could not write"), std::string::npos);
}

}  // namespace
}  // namespace veldoria
