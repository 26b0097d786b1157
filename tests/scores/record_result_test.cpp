// The end of a game: the win screen, the booking in the score file, the
// scoreboard's game-end form, and what happens to damaged or unwritable
// score files.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>
#include <thread>

#include "game/map.h"
#include "game/phases.h"
#include "scores/score_file.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;
using test::Blanks;
using test::Put;
using test::Slurp;

// True when the screen shows the text at the text cell exactly as the font
// draws it there.
bool ShowsText(const Display& shown, int fontHeight, std::string_view text, int row, int col,
               int fg, int bg) {
    Display expected;
    expected.GRAPHICSMODE();
    if (fontHeight == 14) expected.FONT14();
    if (fontHeight == 16) expected.FONT16();
    expected.TEXTCELL(text, row, col, fg, bg);
    const int x0 = (col - 1) * 8, y0 = (row - 1) * fontHeight;
    for (int y = y0; y < y0 + fontHeight; ++y)
        for (int x = x0; x < x0 + static_cast<int>(text.size()) * 8; ++x)
            if (shown.PIXEL(x, y) != expected.PIXEL(x, y)) return false;
    return true;
}

struct EndOfGame : ::testing::Test {
    void SetUp() override {
        t.ShowMap();
        t.game.state.Level = 3;
        t.game.state.CurrentFaction = 1;
    }
    fs::path File(const char* name = "VELDORIA.SCR") { return t.dir.path() / name; }
    test::TestGame t;
};

TEST_F(EndOfGame, FirstGameWonAtLevelThreeWritesTheExactFile) {
    t.Keys({"n"});
    EXPECT_EQ(RecordResult(t.game), Phase::NewGame);
    std::string expected;
    for (int level = 1; level <= 8; ++level)
        expected += (level == 3 ? " 1" : " 0") + Blanks(13) + "0 \r\n";
    EXPECT_EQ(Slurp(File()), expected);
}

TEST_F(EndOfGame, RandomLevelChangesTheLastLineOnly) {
    ScoreTable old;
    for (int level = 1; level <= 8; ++level) old.Won[level] = old.Lost[level] = 2;
    Put(File(), FormatScoreFile(old));
    t.game.state.Level = 8;
    t.game.state.CurrentFaction = 4;
    t.Keys({"Q"});
    EXPECT_EQ(RecordResult(t.game), Phase::QuitHandOver);
    ScoreTable expected = old;
    expected.Lost[8] = 3;
    EXPECT_EQ(Slurp(File()), FormatScoreFile(expected));
}

TEST_F(EndOfGame, ConcedeIsBookedAsALossAtTheGameLevel) {
    // The concede paths set faction 3 however the map stands.
    t.game.state.CurrentFaction = 3;
    t.game.state.Level = 5;
    t.Keys({"N"});
    RecordResult(t.game);
    const auto table = ParseScoreFile(Slurp(File()));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->Lost[5], 1);
    EXPECT_EQ(table->Won[5], 0);
}

TEST_F(EndOfGame, ScoreboardWaitsForNOrQOnly) {
    t.Keys({"x", "Enter", "1", "q"});
    EXPECT_EQ(RecordResult(t.game), Phase::QuitHandOver);
}

TEST_F(EndOfGame, ScoreboardWindowIsDrawnOverTheMap) {
    t.Keys({"N"});
    RecordResult(t.game);
    const Display& d = t.game.display;
    EXPECT_EQ(d.PIXEL(160, 160), 1);  // the window's blue
    EXPECT_EQ(d.PIXEL(161, 200), 3);  // outer cyan outline
    EXPECT_EQ(d.PIXEL(165, 200), 3);  // inner cyan outline
    EXPECT_EQ(d.PIXEL(163, 200), 0);  // the black band between them
    EXPECT_EQ(d.PIXEL(170, 200), 1);
    EXPECT_EQ(t.game.state.ViewOnly, 0);

    EXPECT_TRUE(ShowsText(d, 16, " VELDORIA SCOREBOARD ", 10, 30, 10, 1));
    EXPECT_TRUE(ShowsText(d, 14, "LEVEL     WON      LOST      PERCENTAGE", 13, 22, 15, 1));
    struct Row {
        int level, row, won;
    };
    for (auto [level, row, won] : {Row{1, 15, 0}, Row{3, 17, 1}, Row{7, 21, 0}, Row{8, 22, 0}})
        EXPECT_TRUE(ShowsText(d, 14, ScoreRowText(level, won, 0), row, 22, 15, 1)) << level;
    // The question is drawn at a pixel position below the window's frame.
    Display question;
    question.GRAPHICSMODE();
    question.FONT14();
    question.TEXTPIXEL(" <N>EW GAME      <Q>UIT GAME ", 204, 330, 15, 0);
    for (int y = 330; y < 344; ++y)
        for (int x = 204; x < 204 + 29 * 8; ++x)
            ASSERT_EQ(d.PIXEL(x, y), question.PIXEL(x, y)) << x << "," << y;
}

TEST_F(EndOfGame, CountsStopAtTheLargestNumber) {
    ScoreTable old;
    old.Won[3] = 32767;
    Put(File(), FormatScoreFile(old));
    t.Keys({"N"});
    RecordResult(t.game);
    EXPECT_EQ(Slurp(File()), FormatScoreFile(old));
}

TEST_F(EndOfGame, DamagedFileIsKeptAsABackupBeforeAFreshTable) {
    const std::string good = FormatScoreFile(ScoreTable{});
    for (const std::string& damaged : {std::string(), good.substr(0, 57), std::string("scores\r\n"),
                                       "-4 1\r\n" + good.substr(19), good + " 9  9 \r\n"}) {
        test::TestGame g;
        g.ShowMap();
        g.game.state.Level = 2;
        g.game.state.CurrentFaction = 2;
        Put(g.dir.path() / "VELDORIA.SCR", damaged);
        g.Keys({"N"});
        RecordResult(g.game);
        EXPECT_EQ(Slurp(g.dir.path() / "VELDORIA.SCR.bak"), damaged);
        ScoreTable fresh;
        fresh.Lost[2] = 1;
        EXPECT_EQ(Slurp(g.dir.path() / "VELDORIA.SCR"), FormatScoreFile(fresh));
    }
}

TEST_F(EndOfGame, BackupAndFreshTableKeepTheDamagedFilesPermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no permission bits but read-only";
#endif
    Put(File(), "private damage");
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    t.Keys({"N"});
    RecordResult(t.game);
    EXPECT_EQ(Slurp(File("VELDORIA.SCR.bak")), "private damage");
    for (const char* name : {"VELDORIA.SCR.bak", "VELDORIA.SCR"})
        EXPECT_EQ(fs::status(File(name)).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
}

TEST_F(EndOfGame, ExistingBackupIsNeverWrittenOver) {
    Put(File("VELDORIA.SCR.bak"), "older damage");
    Put(File(), "new damage");
    t.Keys({"N"});
    RecordResult(t.game);
    EXPECT_EQ(Slurp(File("VELDORIA.SCR.bak")), "older damage");
    EXPECT_EQ(Slurp(File("VELDORIA.SCR.bak2")), "new damage");
}

TEST_F(EndOfGame, BackupNameThatCannotBeReadIsNeverWrittenOver) {
    // An entry under the backup name that the game cannot open is still
    // somebody's file: it is passed over, not replaced.
    std::error_code error;
    fs::create_symlink(File("elsewhere"), File("VELDORIA.SCR.bak"), error);
    if (error) GTEST_SKIP() << "this system makes no symbolic links here: " << error.message();
    Put(File(), "new damage");
    t.Keys({"N"});
    RecordResult(t.game);
    EXPECT_TRUE(fs::is_symlink(File("VELDORIA.SCR.bak")));
    EXPECT_EQ(Slurp(File("VELDORIA.SCR.bak2")), "new damage");
}

TEST_F(EndOfGame, SameDamageIsBackedUpOnce) {
    Put(File("VELDORIA.SCR.bak"), "damage");
    Put(File(), "damage");
    t.Keys({"N"});
    RecordResult(t.game);
    EXPECT_FALSE(fs::exists(File("VELDORIA.SCR.bak2")));
    EXPECT_TRUE(ParseScoreFile(Slurp(File())).has_value());
}

TEST_F(EndOfGame, UnwritableScoreFileDoesNotStopTheGame) {
    fs::create_directory(File());
    t.Keys({"N"});
    EXPECT_EQ(RecordResult(t.game), Phase::NewGame);
    EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(EndOfGame, ScoreFileThatCannotBeKeptSafelyIsLeftExactlyAsItIs) {
    // Each of these files stays as it was and this game is not recorded;
    // the scoreboard still shows the game's result.
    const std::string damage = "not a table";
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir)> make;
        // What the case needs of the system: links, or a user other than root
        // (only such a user is refused the file).
        enum class Needs { Nothing, Links, OtherUser } needs;
    };
    const Case cases[] = {
        // Exists but cannot be opened: FILEEXISTS calls it absent, and a
        // fresh table written over it would lose its counts.
        {"a loop of links",
         [](const fs::path& dir) { fs::create_symlink("VELDORIA.SCR", dir / "VELDORIA.SCR"); },
         Case::Needs::Links},
        {"a file we may not read",
         [](const fs::path& dir) {
             Put(dir / "VELDORIA.SCR", FormatScoreFile(ScoreTable{}));
             fs::permissions(dir / "VELDORIA.SCR", fs::perms::none);
         },
         Case::Needs::OtherUser},
        // Larger than any table: its bytes are never held, so no backup.
        {"a file over the size limit",
         [](const fs::path& dir) {
             Put(dir / "VELDORIA.SCR", std::string(kScoreFileLimit + 1, '7'));
         },
         Case::Needs::Nothing},
        // Damaged, and every backup name is taken by other bytes.
        {"damaged with every backup name taken",
         [&](const fs::path& dir) {
             Put(dir / "VELDORIA.SCR", damage);
             Put(dir / "VELDORIA.SCR.bak", "other");
             for (int n = 2; n <= 99; ++n)
                 Put(dir / ("VELDORIA.SCR.bak" + std::to_string(n)), "other");
         },
         Case::Needs::Nothing},
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        // Windows makes no links here and cannot refuse a file to its owner.
        if (c.needs != Case::Needs::Nothing) continue;
#else
        if (c.needs == Case::Needs::OtherUser && ::geteuid() == 0) continue;
#endif
        test::TestGame g;
        g.ShowMap();
        g.game.state.Level = 3;
        g.game.state.CurrentFaction = 1;
        const fs::path file = g.dir.path() / "VELDORIA.SCR";
        c.make(g.dir.path());
        const auto before = fs::symlink_status(file);
        std::string bytes;
        if (!fs::is_symlink(file)) {
            fs::permissions(file, fs::perms::owner_read);
            bytes = Slurp(file);
            fs::permissions(file, before.permissions());
        }
        g.Keys({"N"});
        EXPECT_EQ(RecordResult(g.game), Phase::NewGame) << c.what;
        const auto after = fs::symlink_status(file);
        EXPECT_EQ(after.type(), before.type()) << c.what;
        EXPECT_EQ(after.permissions(), before.permissions()) << c.what;
        if (!fs::is_symlink(file)) {
            fs::permissions(file, fs::perms::owner_read);
            EXPECT_TRUE(Slurp(file) == bytes) << c.what;
        }
        EXPECT_FALSE(fs::exists(g.dir.path() / "VELDORIA.SCR.bak100")) << c.what;
        if (std::string(c.what).find("backup") == std::string::npos) {
            EXPECT_FALSE(fs::exists(g.dir.path() / "VELDORIA.SCR.bak")) << c.what;
        }
        EXPECT_TRUE(ShowsText(g.game.display, 14, ScoreRowText(3, 1, 0), 17, 22, 15, 1)) << c.what;
    }
}

TEST_F(EndOfGame, WhileAnotherGameHoldsTheLockNothingIsRecorded) {
    const std::string before = FormatScoreFile(ScoreTable{});
    Put(File(), before);
    const files::UpdateLock other(t.dir.path() / "VELDORIA.LCK", std::chrono::milliseconds(0));
    ASSERT_TRUE(other.held());
    t.game.input.SetLockPatience(std::chrono::milliseconds(50));
    t.Keys({"N"});
    EXPECT_EQ(RecordResult(t.game), Phase::NewGame);
    EXPECT_EQ(Slurp(File()), before);
    // The scoreboard shows this game's result all the same.
    EXPECT_TRUE(ShowsText(t.game.display, 14, ScoreRowText(3, 1, 0), 17, 22, 15, 1));
}

// Book count results at level 3, won or lost, each in a game of its own
// on the directory; the number of games that failed.
int BookResults(const fs::path& dir, int count, bool won) {
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        HeadlessHost host;
        Game game(host, dir);
        game.display.GRAPHICSMODE();
        game.state.Level = 3;
        game.state.CurrentFaction = won ? 1 : 2;
        host.Press({'N', 49});
        if (RecordResult(game) != Phase::NewGame) ++failures;
    }
    return failures;
}

TEST_F(EndOfGame, TwoGamesEndingTogetherInOneDirectoryLoseNoResult) {
    // Two processes book their results into one score file at once: every
    // read, add and write is one update under the lock, so none is lost.
    // (Windows has no fork: there the two games are two threads, each with
    // its own handle on the lock file, which LockFileEx keeps apart too.)
    constexpr int kEach = 150;
#ifdef _WIN32
    int failures[2] = {0, 0};
    std::thread first([&] { failures[0] = BookResults(t.dir.path(), kEach, true); });
    std::thread second([&] { failures[1] = BookResults(t.dir.path(), kEach, false); });
    first.join();
    second.join();
    EXPECT_EQ(failures[0] + failures[1], 0);
#else
    pid_t players[2];
    for (int p = 0; p < 2; ++p) {
        players[p] = ::fork();
        ASSERT_GE(players[p], 0);
        if (players[p] == 0) ::_exit(BookResults(t.dir.path(), kEach, p == 0) == 0 ? 0 : 1);
    }
    for (const pid_t player : players) {
        int status = -1;
        ASSERT_EQ(::waitpid(player, &status, 0), player);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
#endif
    const std::optional<ScoreTable> table = ParseScoreFile(Slurp(File()));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->Won[3], kEach);
    EXPECT_EQ(table->Lost[3], kEach);
}

TEST_F(EndOfGame, VanishedGameDirectoryDoesNotStopTheGame) {
    fs::remove_all(t.dir.path());
    t.Keys({"Q"});
    EXPECT_EQ(RecordResult(t.game), Phase::QuitHandOver);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(EndOfGame, WinScreenFillsTheFrameInTheWinnerColour) {
    struct Case {
        int faction, colour;
    };
    const char* winners[] = {"", "OLYMPIANS", "CALYDONIANS", "ARGONAUTS", "TITANS"};
    for (auto [faction, colour] : {Case{1, 1}, Case{2, 8}, Case{3, 4}, Case{4, 2}}) {
        test::TestGame g;
        g.ShowMap();
        g.game.state.CurrentFaction = static_cast<std::int16_t>(faction);
        const int outside = g.game.display.PIXEL(200, 200);
        EXPECT_EQ(WinScreen(g.game), Phase::RecordResult);
        EXPECT_EQ(g.game.display.PIXEL(408, 50), colour) << faction;
        EXPECT_EQ(g.game.display.PIXEL(200, 200), outside) << faction;
        const Display& d = g.game.display;
        EXPECT_TRUE(ShowsText(d, 16, "THE    ", 2, 44, 14, colour)) << faction;
        EXPECT_TRUE(ShowsText(d, 16, winners[faction], 3, 44, 14, colour)) << faction;
        EXPECT_TRUE(ShowsText(d, 16, "HAVE WON!", 4, 44, 14, colour)) << faction;
        EXPECT_EQ(g.game.display.FontHeight(), 16);
    }
}

}  // namespace
}  // namespace veldoria
