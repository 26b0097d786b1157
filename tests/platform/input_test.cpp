/*
 * Runs the game's input layer against a scripted host with a simulated clock, covering key
 * reading, waits, sounds, random reseeding, file handling and the hand-over to a companion file.
 * Most tests build a fresh Rig, feed its host with key presses or a parsed script, call Input, and
 * then read the result from the host's counters, the screen or the folder on disk. Ticks pass on
 * the host only when something waits, so an unchanged tick count shows that a call did not wait. A
 * read that finds the script used up throws ScriptEnded, which the tests use to show that no key
 * is left.
 */
#include "platform/input.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/key_script.h"
#include "platform/pcx.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

// Input over the headless host, in a fresh game directory.
struct Rig {
    // Members are built in the order they are declared, so the folder exists before display and
    // input take its path, and the host and screen exist before input refers to them. Changing the
    // declaration order would hand out references to objects not yet built.
    explicit Rig(std::uint32_t start = 0)
        : host(start), display(dir.path()), input(host, display.screen(), dir.path()) {}
    // The result of KeyByName is dereferenced unchecked, so the names given here must be ones it
    // knows.
    void Keys(const std::vector<std::string>& names) {
        for (const std::string& name : names) host.Press(*KeyByName(name));
    }
    // Malformed text makes ParseScript throw ScriptError before the host gets a single step.
    void Script(std::string_view text) { host.Load(ParseScript(text)); }

    test::TempDir dir;
    HeadlessHost host;
    Display display;
    Input input;
};

// Reads with a plain stream, not through Input, so that a write can be checked without trusting
// the matching read. Binary mode keeps CR LF as it is on Windows. A missing file gives the same
// empty text as an empty one, so existence needs its own check.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Keyboard, ReadKeyReportsExtendedKeysAsTheGameKnowsThem) {
    struct Case {
        KeyEvent raw, expected;
    };
    // Two translations are expected. The prefix 224 becomes 0, so {224, 72} reads as {0, 72}, and
    // the keypad's centre key without a character, {0, 76}, becomes {0, 255}. With a character, as
    // in {'5', 76}, the same scan code passes through unchanged.
    for (auto [raw, expected] : {Case{{224, 72}, {0, 72}},
                                 {{224, 83}, {0, 83}},
                                 {{0, 76}, {0, 255}},
                                 {{'5', 76}, {'5', 76}},
                                 {{13, 28}, {13, 28}},
                                 {{0, 72}, {0, 72}},
                                 {{'a', 30}, {'a', 30}}}) {
        Rig rig;
        rig.host.Press(raw);
        EXPECT_EQ(rig.input.READKEY(), expected) << int(raw.character) << "/" << int(raw.scan);
    }
}

// GETKEY turns the pressed letter into a capital first and looks it up in the valid characters
// afterwards. With "123Qq", the key q becomes Q, is found and is returned as Q. An empty list
// accepts any key in these cases that has an ordinary character, Enter included, but passes over
// Up, F1, the keypad centre and a key with the prefix 224.
TEST(Keyboard, GetKeyTakesOnlyValidCharactersWithLettersInCapitals) {
    struct Case {
        std::string valid;
        std::vector<std::string> keys;
        char expected;
    };
    const std::vector<Case> cases = {
        {"YyNn", {"y"}, 'Y'},
        {"YyNn", {"Y"}, 'Y'},
        {"YyNn", {"n"}, 'N'},
        {"YyNn", {"N"}, 'N'},
        {"YyNn", {"Enter", "Esc", "x", "1", "Up", "n"}, 'N'},
        {"1234567?", {"8", "9", "0", "?"}, '?'},
        {"1234567?", {"/", "7"}, '7'},
        {"123Qq", {"q"}, 'Q'},
        {"", {"Up", "KeypadCentre", "Ext224", "F1", "m"}, 'M'},
        {"", {"Enter"}, '\r'},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.Keys(c.keys);
        EXPECT_EQ(rig.input.GETKEY(c.valid), c.expected) << c.valid << " " << c.keys.back();
        // The keys before the accepted one were taken and dropped.
        EXPECT_THROW(rig.input.READKEY(), ScriptEnded) << c.valid;
    }
}

// Both m and M are looked up as M, which the list "m" does not hold. GETKEY drops them and reads
// on until the script is used up, so the exception is what ends its loop here.
TEST(Keyboard, LowercaseInValidCanNeverBeChosen) {
    Rig rig;
    rig.Keys({"m", "M"});
    EXPECT_THROW(rig.input.GETKEY("m"), ScriptEnded);
}

TEST(Keyboard, PollKeyTakesTheWaitingKeyOrGivesEmptyText) {
    Rig rig;
    EXPECT_EQ(rig.input.POLLKEY(), "");
    rig.Keys({"#", "Up", "a"});
    // POLLKEY gives one character for an ordinary key and two for a key without one: a zero byte
    // and then the scan code as a character. Up has scan code 72, which is H. The explicit length
    // 2 is needed because the zero byte would otherwise end the text at once.
    EXPECT_EQ(rig.input.POLLKEY(), "#");
    // A key without a character never reads as one that has one.
    EXPECT_EQ(rig.input.POLLKEY(), std::string("\0H", 2));
    EXPECT_EQ(rig.input.POLLKEY(), "a");
    EXPECT_EQ(rig.input.POLLKEY(), "");
    EXPECT_EQ(rig.host.ticksPassed, 0u);
}

// Up has no character but still counts as the one key taken, so b must be the next one read.
TEST(Keyboard, AnyKeyTakesExactlyOneKey) {
    Rig rig;
    rig.Keys({"Up", "b"});
    rig.input.ANYKEY();
    EXPECT_EQ(rig.input.READKEY().character, 'b');
}

TEST(Keyboard, FlushEatsKeysPressedMeanwhileButNotTheNextScriptedKey) {
    Rig rig(1000);
    rig.Script("at 1002 key A\nat 1003 key C\nkey B\n");
    rig.input.FLUSHKEYS();  // nothing pressed yet: the scripted B survives
    // The clock goes from 1000 to 1003, so both timed keys, A at 1002 and C at 1003, are waiting
    // when the second flush comes. B has no time of its own and is handed out only to a read, so
    // it outlives both flushes.
    rig.input.WAITTICKS(3);
    rig.input.FLUSHKEYS();
    EXPECT_EQ(rig.input.READKEY().character, 'B');
    EXPECT_THROW(rig.input.READKEY(), ScriptEnded);

    // The same wait without a flush after it: A stays in the queue and is read ahead of the
    // untimed B.
    Rig kept(1000);
    kept.Script("at 1002 key A\nkey B\n");
    kept.input.WAITTICKS(3);
    // Type-ahead comes first: it was pressed before the game read the key.
    EXPECT_EQ(kept.input.READKEY().character, 'A');
    EXPECT_EQ(kept.input.READKEY().character, 'B');
}

// A second counts as 18 whole ticks, not 18.2, so 2 seconds pass 36 ticks, and 1 second followed
// by 3 ticks passes 21. Zero and negative amounts return without waiting.
TEST(Timing, WaitsCountTickChanges) {
    struct Case {
        int seconds, ticks;
        std::uint64_t passed;
    };
    for (auto [seconds, ticks, passed] :
         {Case{0, 0, 0}, {1, 0, 18}, {2, 0, 36}, {0, 1, 1}, {0, 3, 3}, {-1, -5, 0}, {1, 3, 21}}) {
        Rig rig(500);
        rig.input.WAITSECONDS(seconds);
        rig.input.WAITTICKS(ticks);
        EXPECT_EQ(rig.host.ticksPassed, passed) << seconds << " s, " << ticks << " ticks";
        EXPECT_EQ(rig.host.Ticks(), 500 + passed);
    }
}

TEST(Timing, TheClockWrapsAtMidnight) {
    Rig rig(kTicksPerDay - 2);
    // The five changes lead through the day's last tick to 0, 1, 2 and 3. A wait that compared the
    // clock with a target of start plus five would not work here, because the clock never reaches
    // a number beyond the day's end.
    rig.input.WAITTICKS(5);
    EXPECT_EQ(rig.input.Ticks(), 3u);
}

// A host whose clock moves by uneven steps, and sometimes not at all when
// it wakes, and which counts what it is asked.
class UnevenClock : public Host {
  public:
    std::uint32_t Ticks() override { return ticks; }
    void WaitForTick() override {
        ++wakes;
        if (wakes % 2 == 0) ticks += 3;  // every other wake-up sees no change
    }
    // The keyboard is never empty here, so a read comes back at once whichever way it asks. The
    // count covers only the reads that were prepared to wait, which tells READKEY from POLLKEY.
    std::optional<KeyEvent> TakeKey(KeyRead how) override {
        if (how == KeyRead::Wait) ++waitsForKey;
        return KeyEvent{'k', 37};
    }
    void Present(const Screen&) override { ++presents; }
    void Sound(int, double) override {}
    void Beep() override {}
    std::uint32_t ticks = 0;
    int wakes = 0, presents = 0, waitsForKey = 0;
};

TEST(Timing, WaitsAndReadsShowTheScreenFirst) {
    UnevenClock host;
    Screen screen;
    Input input(host, screen);
    input.WAITTICKS(4);
    EXPECT_EQ(host.ticks, 12u);  // four changes of three ticks each
    // The clock moves on even wake-ups only, so one change costs two of them and four changes cost
    // eight. An Input that counted wake-ups would stop after four, with the clock at 6.
    EXPECT_EQ(host.wakes, 8);
    // Only a lower bound, since showing the screen at wake-ups that bring no new tick is allowed
    // too.
    EXPECT_GE(host.presents, 4);
    const int before = host.presents;
    input.READKEY();
    EXPECT_EQ(host.waitsForKey, 1);
    EXPECT_EQ(host.presents, before + 1);
    // A look at the keyboard shows the screen too: a game watched at full
    // speed never waits, and is seen only there.
    EXPECT_EQ(input.POLLKEY(), "k");
    EXPECT_EQ(host.presents, before + 2);
    EXPECT_EQ(host.ticks, 12u);
}

// Durations of half a second and 0.04 seconds leave the clock where it was: on this host a tone is
// recorded, not waited for.
TEST(Sound, TonesAndBeepsReachTheHost) {
    Rig rig;
    rig.input.TONE(100, 0.5f);
    rig.input.TONE(200, 0.04f);
    rig.input.BEEP();
    EXPECT_EQ(rig.host.tones, 2u);
    EXPECT_EQ(rig.host.lastFrequency, 200);
    EXPECT_EQ(rig.host.beeps, 1u);
    EXPECT_EQ(rig.host.ticksPassed, 0u);
}

TEST(Reseed, UsesTheRoundedSecondsAndKeepsTheLowBits) {
    struct Case {
        const char* clock;
        std::uint32_t expected;
    };
    // 0 as a double has no set bits; 30 is 0x403E000000000000.
    for (auto [clock, expected] : {Case{"12:00:00.49", 0x56},
                                   {"12:00:59.50", 0x56},
                                   {"12:00:30.00", 0x403E56},
                                   {"00:00:00.00", 0x56}}) {
        Rig rig(*ParseClock(clock));
        rig.input.random().state = 0x123456;
        rig.input.RESEED();
        EXPECT_EQ(rig.input.random().state, expected) << clock;
    }
}

TEST(Reseed, TheTimerReseedSeesFractionsOfASecond) {
    // Five ticks are about 0.27 seconds. The timer reseed tells the two clocks apart, while RESEED
    // rounds both to second 10 and brings the states together again, which also needs equal low
    // bytes beforehand.
    Rig a(*ParseClock("12:00:10.00")), b(*ParseClock("12:00:10.00") + 5);
    a.input.ReseedFromTimer();
    b.input.ReseedFromTimer();
    EXPECT_NE(a.input.random().state, b.input.random().state);
    // 327680 is 0x50000, so the low byte expected here is 0.
    EXPECT_EQ(a.input.random().state & 0xFF, 327680u & 0xFF);
    a.input.RESEED();
    b.input.RESEED();
    EXPECT_EQ(a.input.random().state, b.input.random().state);
}

// While a game is followed, both kinds of reseed must give the same state on two machines with
// different clocks. The next state then depends on the game's id, the number of reseeds so far and
// the low byte kept from the old state.
TEST(Reseed, AGameFollowedReseedsFromItsIdAndCountNeverTheClock) {
    constexpr std::uint64_t kId = 0x0123456789abcdef;
    Rig a(*ParseClock("12:00:10.00")), b(*ParseClock("17:33:41.27"));
    a.input.random().FollowGame(kId);
    b.input.random().FollowGame(kId);
    for (int i = 0; i < 6; ++i) {
        // Saved before the reseed, because the reseed has to carry this byte over. The draw at the
        // end of the round moves both generators on alike, so the next round starts from equal
        // states again.
        const std::uint32_t low = a.input.random().state & 0xFF;
        // Both reseeds, at clocks hours apart, moving on between them.
        if (i % 2 == 0) {
            a.input.RESEED();
            b.input.RESEED();
        } else {
            a.input.ReseedFromTimer();
            b.input.WAITTICKS(i * 7);
            b.input.ReseedFromTimer();
        }
        EXPECT_EQ(a.input.random().state, b.input.random().state) << i;
        EXPECT_EQ(a.input.random().state & 0xFF, low) << i;
        EXPECT_EQ(a.input.random().reseeds(), static_cast<std::uint32_t>(i + 1));
        EXPECT_EQ(a.input.RandomBelow(1000), b.input.RandomBelow(1000)) << i;
    }

    // A game followed from its count on reseeds as the game did at that count.
    Rig c(*ParseClock("03:00:00.00"));
    // Six is the number of reseeds that a has made in the loop. The state is copied as well, since
    // its low byte goes into the result; id, count and low byte then agree, although the clock of
    // c differs.
    c.input.random().FollowGame(kId, 6);
    c.input.random().state = a.input.random().state;
    a.input.RESEED();
    c.input.RESEED();
    EXPECT_EQ(c.input.random().state, a.input.random().state);
    EXPECT_EQ(c.input.random().gameId(), kId);

    // Another game's id rolls other dice; id 0 goes back to the clock.
    Rig d(*ParseClock("12:00:10.00"));
    d.input.random().FollowGame(kId ^ 1);
    d.input.random().state = a.input.random().state;
    // Sets the count level with that of a after the state was copied, so that the id is the one
    // thing left that can make the two results differ.
    d.input.random().FollowGame(kId ^ 1, a.input.random().reseeds());
    a.input.RESEED();
    d.input.RESEED();
    EXPECT_NE(d.input.random().state, a.input.random().state);
    a.input.random().FollowGame(0);
    b.input.random().FollowGame(0);
    EXPECT_FALSE(a.input.random().FollowsGame());
    // With the clock back in use, a stands at second 10. The waits in the loop moved b on by 7 +
    // 21 + 35 = 63 ticks, about 3.5 seconds, from 41.27 to 44.73, which rounds to 45. The states
    // must therefore part.
    a.input.RESEED();
    b.input.RESEED();
    EXPECT_NE(a.input.random().state, b.input.random().state);
}

// FILEEXISTS answers in the style of BASIC, -1 for yes and 0 for no. A directory counts as no, and
// so does the empty name.
TEST(Files, ExistsOnlyForAReadableFile) {
    Rig rig;
    EXPECT_EQ(rig.input.FILEEXISTS("VELDORIA.SAV"), 0);
    EXPECT_EQ(rig.input.ReadFile("VELDORIA.SAV", 1024), std::nullopt);
    fs::create_directory(rig.dir.path() / "FOLDER");
    EXPECT_EQ(rig.input.FILEEXISTS("FOLDER"), 0);
    EXPECT_EQ(rig.input.ReadFile("FOLDER", 1024), std::nullopt);
    EXPECT_EQ(rig.input.FILEEXISTS(""), 0);
    EXPECT_EQ(rig.input.FILEEXISTS("NO/SUCH/DIR/FILE"), 0);
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the next line looks for it.
    std::ofstream(rig.dir.path() / "VELDORIA.SCR") << "x";
    EXPECT_EQ(rig.input.FILEEXISTS("VELDORIA.SCR"), -1);
    EXPECT_EQ(rig.input.PathOf("VELDORIA.SCR"), rig.dir.path() / "VELDORIA.SCR");
}

TEST(Files, WriteReplacesWholeAndLeavesNoTemporaryFile) {
    Rig rig;
    // The length is given because the text holds a zero byte. Together with CR LF and 0xFF it
    // shows that the bytes pass through unchanged.
    const std::string binary("a\0b\r\n\xff", 6);
    ASSERT_TRUE(rig.input.WriteFile("VELDORIA.SAV", "old contents\r\n"));
    ASSERT_TRUE(rig.input.WriteFile("VELDORIA.SAV", binary));
    EXPECT_EQ(rig.input.ReadFile("VELDORIA.SAV", 1024), binary);
    EXPECT_EQ(Slurp(rig.dir.path() / "VELDORIA.SAV"), binary);
    ASSERT_TRUE(rig.input.WriteFile("EMPTY", ""));
    // An empty file reads as empty text, which is a different answer from the nullopt of a missing
    // file.
    EXPECT_EQ(rig.input.ReadFile("EMPTY", 1024), "");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(rig.dir.path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before being
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"EMPTY", "VELDORIA.SAV"}));
}

TEST(Files, SavesAgainInAFolderWithAWideName) {
    // A player's folder whose name is not plain ASCII (Windows keeps it in
    // UTF-16): every second save replaces the first, and CR LF stays CR LF.
    Rig rig;
    const fs::path folder =
        rig.dir.path() / fs::path(u8"Spieler J\u00f6rg \u039f\u03bb\u03cd\u03bc\u03c0\u03bf\u03b9");
    ASSERT_TRUE(fs::create_directory(folder));
    // A second Input on the same host and screen; only its folder differs.
    Input input(rig.host, rig.display.screen(), folder);
    const std::string first = " 1 \r\n 2 \r\n", second = "\r\n\r\r\n\n 3 \r\n";
    ASSERT_TRUE(input.WriteFile("VELDORIA.SAV", first));
    ASSERT_TRUE(input.WriteFile("VELDORIA.SAV", second));
    EXPECT_EQ(input.FILEEXISTS("VELDORIA.SAV"), -1);
    EXPECT_EQ(input.ReadFile("VELDORIA.SAV", 1024), second);
    // The size is taken from the file system, so line ends translated on the way out and back
    // again could not hide: each lone LF would make the file one byte longer.
    EXPECT_EQ(fs::file_size(folder / "VELDORIA.SAV"), second.size());
    EXPECT_TRUE(input.DeleteFile("VELDORIA.SAV"));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(Files, AFailedWriteReturnsFalseAndKeepsTheOldFile) {
    Rig rig;
    ASSERT_TRUE(rig.input.WriteFile("VELDORIA.SCR", "old\r\n"));
    fs::create_directory(rig.dir.path() / "VELDORIA.SAV");

    // Works for root as well: a directory in the way, a folder that does
    // not exist, and (where the system has one) a file size limit that cuts
    // the write short.
    EXPECT_FALSE(rig.input.WriteFile("VELDORIA.SAV", "new\r\n"));
    EXPECT_TRUE(fs::is_directory(rig.dir.path() / "VELDORIA.SAV"));
    EXPECT_FALSE(rig.input.WriteFile("MISSING/VELDORIA.SAV", "new\r\n"));
#ifndef _WIN32
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that WriteFile can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The 100 bytes
    // written below do not fit into 16.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = rig.input.WriteFile("VELDORIA.SCR", std::string(100, '9'));
    // Limit and signal handler belong to the whole process, so both are put back before the result
    // is checked. Left in place, they would cut short the files of later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
#endif
    EXPECT_EQ(Slurp(rig.dir.path() / "VELDORIA.SCR"), "old\r\n");

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(rig.dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // VELDORIA.SAV is the directory made above. No temporary file may remain from the failed
    // writes.
    EXPECT_EQ(names, (std::vector<std::string>{"VELDORIA.SAV", "VELDORIA.SCR"}));
}

// Another game holding the lock is waited for 3 seconds before the update is
// given up: long enough for any update of the game's files to end.  Only the
// lower bound is checked, which a slow machine can never break.
TEST(Files, TheLockIsWaitedForThreeSecondsBeforeGivingUp) {
    Rig rig;
    const files::UpdateLock other(rig.dir.path() / "VELDORIA.LCK", std::chrono::milliseconds(0));
    ASSERT_TRUE(other.held());
    // The steady clock does not jump when the system time is set. The wait is in real time and not
    // in the host's ticks, so this test takes at least three seconds to run.
    const auto start = std::chrono::steady_clock::now();
    const files::UpdateLock mine = rig.input.LockFiles();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(mine.held());
    EXPECT_GE(waited, std::chrono::seconds(3));
}

TEST(Files, AReplacedFileKeepsItsPermissions) {
    Rig rig;
    const fs::path save = rig.dir.path() / "VELDORIA.SAV";
    ASSERT_TRUE(rig.input.WriteFile("VELDORIA.SAV", "old\r\n"));
#ifdef _WIN32
    // Windows keeps only a read-only bit: a read-only file is replaced all
    // the same, and the new one is writable.
    fs::permissions(save, fs::perms::owner_read);
    ASSERT_TRUE(rig.input.WriteFile("VELDORIA.SAV", "new\r\n"));
    EXPECT_NE(fs::status(save).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(Slurp(save), "new\r\n");
    GTEST_SKIP() << "Windows keeps no permission bits but read-only";
#endif
    const fs::perms fresh = fs::status(save).permissions();
    EXPECT_NE(fresh & fs::perms::owner_write, fs::perms::none);
    // Narrower than what a new file commonly gets, so a replacement that simply kept its own
    // default permissions would show up.
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(rig.input.WriteFile("VELDORIA.SAV", "new\r\n"));
    EXPECT_EQ(fs::status(save).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Slurp(save), "new\r\n");
    // The owner always keeps reading and writing: the game reads its own
    // file back.
    fs::permissions(save, fs::perms::owner_read | fs::perms::group_read);
    // The old file is read-only for its owner, yet it is replaced. The new one has the old
    // permissions with owner write added: read for owner and group becomes read and write for the
    // owner, read for the group.
    ASSERT_TRUE(rig.input.WriteFile("VELDORIA.SAV", "newer\r\n"));
    EXPECT_EQ(fs::status(save).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A copy takes the permissions of the file it copies.
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The third argument names the file whose permissions the new one takes.
    ASSERT_TRUE(rig.input.WriteFile("COPY", "new\r\n", "VELDORIA.SAV"));
    EXPECT_EQ(fs::status(rig.dir.path() / "COPY").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(Files, ALinkIsReadThroughAndReplacedNeverWrittenThrough) {
    Rig rig;
    const fs::path target = rig.dir.path() / "elsewhere";
    test::Put(target, "through the link");
    std::error_code error;
    fs::create_symlink(target, rig.dir.path() / "VELDORIA.SAV", error);
    if (error) GTEST_SKIP() << "this system makes no symbolic links here: " << error.message();
    EXPECT_EQ(rig.input.ReadFile("VELDORIA.SAV", 1024), "through the link");
    ASSERT_TRUE(rig.input.WriteFile("VELDORIA.SAV", "new\r\n"));
    EXPECT_FALSE(fs::is_symlink(rig.dir.path() / "VELDORIA.SAV"));
    EXPECT_EQ(Slurp(rig.dir.path() / "VELDORIA.SAV"), "new\r\n");
    // The file behind the link keeps its text, which shows that the write put a new file in place
    // of the link.
    EXPECT_EQ(Slurp(target), "through the link");
}

TEST(Files, WhatStandsUnderANameAndReadsUpToALimit) {
    Rig rig;
    const fs::path dir = rig.dir.path();
    test::Put(dir / "FULL", std::string(100, 'x'));
    fs::create_directory(dir / "FOLDER");
    struct Case {
        const char* name;
        files::Entry entry;
        files::ReadStatus status;
    };
    using files::Entry;
    using files::ReadStatus;
    std::vector<Case> cases = {{"NONE", Entry::Missing, ReadStatus::Missing},
                               {"FOLDER", Entry::Unreadable, ReadStatus::Unreadable},
                               {"FULL", Entry::Readable, ReadStatus::TooLarge},
                               // A path under a regular file: nothing there.
                               {"FULL/UNDER", Entry::Missing, ReadStatus::Missing}};
    // Links, where the system makes them (Windows under Wine does not).
    std::error_code noLinks;
    fs::create_symlink(dir / "nothing", dir / "DANGLING", noLinks);
    // The link's target is its own name, so following it never arrives anywhere. The system
    // reports that as an error other than "not found", hence Unreadable and not Missing.
    if (!noLinks) fs::create_symlink("LOOP", dir / "LOOP", noLinks);
    if (!noLinks) {
        cases.push_back({"DANGLING", Entry::Missing, ReadStatus::Missing});
        cases.push_back({"LOOP", Entry::Unreadable, ReadStatus::Unreadable});
    }
    for (auto [name, entry, status] : cases) {
        EXPECT_EQ(rig.input.Probe(name), entry) << name;
        // The limit of 99 is one byte less than FULL holds. The limit itself is allowed, as the
        // read with 100 at the end shows, and a read that fails returns no partial content.
        const files::ReadResult read = rig.input.Read(name, 99);
        EXPECT_EQ(read.status, status) << name;
        EXPECT_EQ(read.content, "") << name;
    }
    EXPECT_EQ(rig.input.ReadFile("FULL", 99), std::nullopt);
    EXPECT_EQ(rig.input.ReadFile("FULL", 100), std::string(100, 'x'));
}

TEST(Files, OnlyTheGamesOwnStaleTemporaryFilesAreRemoved) {
    Rig rig;
    const fs::path dir = rig.dir.path();
    // No process has an id this large; process 1 always runs (Windows has
    // no such process, so there that name is not tried).
    const std::vector<std::string> stale = {"VELDORIA.SAV.tmp999999999-0",
                                            "VELDORIA.SAV.tmp999999999-17",
                                            "VELDORIA.SAV.tmp" + std::to_string(::getpid()) + "-3"};
    // Each name breaks one part of the pattern: the number after the dash, the process id, the end
    // of the name or the file name in front. One entry has a well-formed id of ten digits,
    // 9999999990, which is too large for 32 bits, and is kept as well.
    const std::vector<std::string> kept = {"VELDORIA.SAV",
#ifndef _WIN32
                                           "VELDORIA.SAV.tmp1-0",
#endif
                                           "VELDORIA.SAV.tmp999999999-",
                                           "VELDORIA.SAV.tmp-0",
                                           "VELDORIA.SAV.tmpx-0",
                                           "VELDORIA.SAV.tmp999999999-0x",
                                           "VELDORIA.SAVE.tmp9-0",
                                           "OTHER.SAV.tmp999999999-0",
                                           "xVELDORIA.SAV.tmp999999999-0",
                                           "VELDORIA.SCR.tmp9999999990-0"};
    for (const auto& name : stale) test::Put(dir / name, "half");
    for (const auto& name : kept) test::Put(dir / name, "keep");
    // The directory, the file one folder down and the link carry matching names but are not
    // regular files in the game's folder itself, so they must stay.
    fs::create_directory(dir / "VELDORIA.SAV.tmp999999999-1");
    fs::create_directory(dir / "SUB");
    test::Put(dir / "SUB" / "VELDORIA.SAV.tmp999999999-0", "elsewhere");
    std::error_code noLinks;
    fs::create_symlink(dir / "VELDORIA.SAV", dir / "VELDORIA.SAV.tmp999999999-2", noLinks);
    rig.input.RemoveLeftovers("VELDORIA.SAV");
    rig.input.RemoveLeftovers("VELDORIA.SCR");
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(Slurp(dir / name), "keep") << name;
    EXPECT_TRUE(fs::is_directory(dir / "VELDORIA.SAV.tmp999999999-1"));
    EXPECT_TRUE(fs::exists(dir / "SUB" / "VELDORIA.SAV.tmp999999999-0"));
    if (!noLinks) {
        EXPECT_TRUE(fs::is_symlink(dir / "VELDORIA.SAV.tmp999999999-2"));
    }
}

TEST(Files, DeleteRemovesTheFileOnly) {
    Rig rig;
    ASSERT_TRUE(rig.input.WriteFile("VELDORIA.SAV", " 1 \r\n"));
    EXPECT_TRUE(rig.input.DeleteFile("VELDORIA.SAV"));
    EXPECT_EQ(rig.input.FILEEXISTS("VELDORIA.SAV"), 0);
    EXPECT_FALSE(rig.input.DeleteFile("VELDORIA.SAV"));
    fs::create_directory(rig.dir.path() / "FOLDER");
    // The directory is empty, so a plain remove call would have succeeded on it; DeleteFile has to
    // look at what kind of entry it is.
    EXPECT_FALSE(rig.input.DeleteFile("FOLDER"));
    EXPECT_TRUE(fs::is_directory(rig.dir.path() / "FOLDER"));
}

TEST(HandOver, TheCompanionFileIsNeverRun) {
    Rig rig;
    const fs::path program = rig.dir.path() / "VELDOR3.OVL";
    const fs::path marker = rig.dir.path() / "MARKER";
    std::ofstream(program) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
    // Made executable so that it could really run: if it did, the marker file would appear.
    fs::permissions(program, fs::perms::owner_all);
    rig.input.RUNPROGRAM("VELDOR3.OVL", rig.display);
    rig.input.RUNPROGRAM("NOSUCH.OVL", rig.display);
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_FALSE(rig.display.screen().graphics);
    EXPECT_EQ(rig.host.ticksPassed, 0u);
}

TEST(HandOver, APictureIsShownUntilAKeyOrAboutThreeSeconds) {
    const std::vector<std::uint8_t> picture(kScreenWidth * kScreenHeight, 5);
    const std::vector<std::uint8_t> pcx = EncodePcx(picture);
    for (bool key : {false, true}) {
        Rig rig;
        std::ofstream(rig.dir.path() / "VELDOR3.OVL", std::ios::binary)
            .write(reinterpret_cast<const char*>(pcx.data()),
                   static_cast<std::streamsize>(pcx.size()));
        if (key) rig.Script("wait 10\nkey Space\n");
        rig.input.RUNPROGRAM("VELDOR3.OVL", rig.display);
        EXPECT_TRUE(rig.display.screen().graphics);
        EXPECT_EQ(rig.display.PIXEL(320, 200), 5);
        // Without a key the picture stands for 55 ticks, about 3.02 seconds at 18.2 ticks a
        // second. With the script, Space comes after 10 ticks and ends the wait there.
        EXPECT_EQ(rig.host.ticksPassed, key ? 10u : 55u);
    }
}

TEST(HandOver, APictureFileOverTheSizeLimitIsNotShown) {
    std::vector<std::uint8_t> pcx =
        EncodePcx(std::vector<std::uint8_t>(kScreenWidth * kScreenHeight, 5));
    // The zeros go behind a picture like the one the previous test shows successfully, so the
    // size, one byte over the limit, is what gets it refused.
    pcx.resize(kPcxFileLimit + 1, 0);
    Rig rig;
    std::ofstream(rig.dir.path() / "VELDOR3.OVL", std::ios::binary)
        .write(reinterpret_cast<const char*>(pcx.data()), static_cast<std::streamsize>(pcx.size()));
    rig.input.RUNPROGRAM("VELDOR3.OVL", rig.display);
    EXPECT_FALSE(rig.display.screen().graphics);
    EXPECT_EQ(rig.host.ticksPassed, 0u);
    EXPECT_EQ(rig.display.SHOWPCX("VELDOR3.OVL", 0, 0), -2);
}

}  // namespace
}  // namespace veldoria
