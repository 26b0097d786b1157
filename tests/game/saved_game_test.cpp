// The saved game: its bytes, the quit menu's save, the offer at a new game
// to load, leave or erase it, and the refusal of files the game never wrote.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "game/map.h"
#include "game/save_file.h"
#include "game/saved_game.h"
#include "platform/number_lines.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;
using test::Blanks;
using test::Put;
using test::Slurp;

// Splits on CRLF pairs, so a lone "\n" stays inside its line. " 3 \r\n 5 \r\n" gives " 3 " and " 5
// ". Text after the last pair is not returned, only reported as a failure, and the lines found so
// far still come back.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // end is set in the condition itself, and start steps over both bytes of the pair. After the
    // loop start stands just past the last line end, which is what the check below compares with
    // the size.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "text after the last line end";
    return lines;
}

// A game as the file keeps it: city 1 held by the Titans with 12 armies,
// city 2 by the Calydonians with 9999, every colour in use.
SavedGame Sample(int centres) {
    // The arrays count from 1, and slot 0 keeps its default. centres must lie between 0 and 5,
    // because chosen has five entries and a sixth would be read past its end.
    SavedGame s;
    s.Level = 3;
    s.ProductionCentreCount = static_cast<std::int16_t>(centres);
    // All five differ, since a repeated centre makes the file invalid. The order matters too: the
    // layout test looks for 7 first and 2 last.
    const int chosen[] = {7, 12, 30, 41, 2};
    for (int i = 1; i <= centres; ++i)
        s.ProductionCentres[i] = static_cast<std::int16_t>(chosen[i - 1]);
    for (int c = 1; c <= kCities; ++c) {
        // The index runs through 1 to 4 whatever the city: city 5 gives 7 % 4 + 1 = 4, city 6
        // gives 8 % 4 + 1 = 1.
        s.Colours[c] = static_cast<std::int16_t>(FactionColour[(c + 2) % 4 + 1]);
        s.Armies[c] = static_cast<std::int16_t>(c * 3);
    }
    // The first four cities get literal colours, so that LayoutByteForByte can spell their lines
    // out. City 4 keeps its armies from the loop, 4 * 3 = 12.
    s.Colours[1] = 2;
    s.Colours[2] = 8;
    s.Colours[3] = 4;
    s.Colours[4] = 1;
    s.Armies[1] = 12;
    // 9999 and 0 are the two ends of what a file may hold; DamagedFiles shows 10000 and -1
    // refused.
    s.Armies[2] = 9999;
    s.Armies[3] = 0;
    return s;
}

// Pins the exact bytes, blanks included. Reading back alone would not notice a changed layout,
// because the parser also takes other spacing.
TEST(SaveFile, LayoutByteForByte) {
    const std::vector<std::string> lines = Lines(FormatSavedGame(Sample(5)));
    // One line for the level, one for the number of centres, 43 cities and 5 centres: 1 + 1 + 43 +
    // 5 = 50.
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[0], " 3 ");
    EXPECT_EQ(lines[1], " 5 ");
    EXPECT_EQ(lines[2], " 2" + Blanks(13) + "12 ");  // 18 characters
    EXPECT_EQ(lines[3], " 8" + Blanks(13) + "9999 ");
    EXPECT_EQ(lines[4], " 4" + Blanks(13) + "0 ");  // 17 characters
    EXPECT_EQ(lines[5], " 1" + Blanks(13) + "12 ");
    // City c stands on line c + 1, after the two header lines. The 15 characters compared are a
    // blank, a colour of one digit and 13 blanks, so the armies begin at the same column in each
    // city's line.
    for (int c = 1; c <= kCities; ++c) {
        const std::string& line = lines[static_cast<std::size_t>(c) + 1];
        EXPECT_EQ(line.substr(0, 15),
                  std::string(" ").append(std::to_string(Sample(5).Colours[c])).append(Blanks(13)))
            << "city " << c;
    }
    // The centres follow the last city: 2 + 43 = 45 is the index of the first, 49 that of the
    // fifth.
    EXPECT_EQ(lines[45], " 7 ");
    EXPECT_EQ(lines[49], " 2 ");
    EXPECT_EQ(Lines(FormatSavedGame(Sample(3))).size(), 48u);
}

TEST(SaveFile, ReadsBackWhatItWrites) {
    // These are the counts a file may have; 2 and 6 are among the damaged files.
    for (int centres : {3, 4, 5})
        EXPECT_EQ(ParseSavedGame(FormatSavedGame(Sample(centres))), Sample(centres));
    // Every level, the random level 8 among them.
    for (int level = 1; level <= 8; ++level) {
        SavedGame s = Sample(4);
        s.Level = static_cast<std::int16_t>(level);
        EXPECT_EQ(ParseSavedGame(FormatSavedGame(s)), s) << "level " << level;
    }
}

TEST(SaveFile, CommasAndSingleBlanksReadTheSame) {
    const SavedGame s = Sample(3);
    // Here the numbers alone matter. One text mixes a bare "\n" with CRLF, the other has no line
    // ends at all, and its last number is closed by the end of the text.
    std::string blanks = "3 3\n", commas = "3,3,";
    for (int c = 1; c <= kCities; ++c) {
        blanks += std::to_string(s.Colours[c]) + " " + std::to_string(s.Armies[c]) + "\r\n";
        commas += std::to_string(s.Colours[c]) + "," + std::to_string(s.Armies[c]) + ",";
    }
    // The centres are typed by hand and must stay the first three of Sample's list, or both
    // comparisons fail.
    blanks += "7 12 30\r\n";
    commas += "7,12,30";
    EXPECT_EQ(ParseSavedGame(blanks), s);
    EXPECT_EQ(ParseSavedGame(commas), s);
}

// Every kind of file the game never writes, named.
std::vector<std::pair<std::string, std::string>> DamagedFiles() {
    // Pairs of a name for the failure message and the file's bytes. Both the parser's test and the
    // load dialog's test go through this list, so a new entry is checked in both places.
    std::vector<std::pair<std::string, std::string>> files;
    // Starts from a valid game and changes it in one respect, so that a refusal can be put down to
    // that change. It counts on FormatSavedGame writing out-of-range values as they are.
    auto with = [&](const std::string& what, const std::function<void(SavedGame&)>& change) {
        SavedGame s = Sample(5);
        change(s);
        files.emplace_back(what, FormatSavedGame(s));
    };
    const std::string good = FormatSavedGame(Sample(5));
    files.emplace_back("empty", "");
    // The header takes 10 bytes and city 20's line ends at byte 411, so the first line end from
    // 400 on is city 20's own. Changing the armies in Sample moves this cut.
    files.emplace_back("cut after city 20", good.substr(0, good.find("\r\n", 400)));
    // The last line, " 2 \r\n", is 5 bytes long. The count still promises five centres, but only
    // four follow.
    files.emplace_back("last centre missing", good.substr(0, good.size() - 5));
    // The first " 8" in the good file opens city 2's line, so only city 1's armies are replaced
    // and the rest of the file stays valid.
    files.emplace_back("a word for armies",
                       " 3 \r\n 5 \r\n 2  many \r\n" + good.substr(good.find(" 8")));
    // The level's own text " 3 " is the 3 characters cut off. 70000 is above 32767, the most a
    // signed 16-bit number holds.
    files.emplace_back("too large for a number", " 70000 " + good.substr(3));
    files.emplace_back("a number after the last centre", good + " 9 \r\n");
    with("level 0", [](SavedGame& s) { s.Level = 0; });
    with("level 9", [](SavedGame& s) { s.Level = 9; });
    with("2 centres", [](SavedGame& s) { s.ProductionCentreCount = 2; });
    // The sixth centre is a real city not listed before, which leaves the count as the only thing
    // wrong.
    with("6 centres",
         [](SavedGame& s) { s.ProductionCentreCount = 6, s.ProductionCentres[6] = 20; });
    with("11 centres", [](SavedGame& s) { s.ProductionCentreCount = 11; });
    with("white city", [](SavedGame& s) { s.Colours[17] = 15; });
    with("black city", [](SavedGame& s) { s.Colours[1] = 0; });
    with("cyan city", [](SavedGame& s) { s.Colours[43] = 3; });
    with("negative armies", [](SavedGame& s) { s.Armies[9] = -1; });
    with("10000 armies", [](SavedGame& s) { s.Armies[9] = 10000; });
    with("centre 0", [](SavedGame& s) { s.ProductionCentres[2] = 0; });
    // One past the last city, 43.
    with("centre 44", [](SavedGame& s) { s.ProductionCentres[5] = 44; });
    // City 7 is already the first centre.
    with("centre twice", [](SavedGame& s) { s.ProductionCentres[4] = 7; });
    return files;
}

TEST(SaveFile, DamageIsRefusedWhole) {
    for (const auto& [what, bytes] : DamagedFiles())
        EXPECT_FALSE(ParseSavedGame(bytes).has_value()) << what;
}

// For lists known to be good: value() throws when the list is refused, so a mistyped one fails the
// test instead of passing as no players. The reason in why is dropped.
Players Several(const char* list) {
    std::string why;
    return ParsePlayers(list, why).value();
}

// A game of several people keeps who played in a line before the numbers;
// a reader that takes the level first (every loader of one-player games)
// finds no number there and refuses the file.
TEST(SaveFile, SeveralPeopleAreKeptInALineNoOnePlayerLoaderTakes) {
    // The list is given as titans first and expected in the file as olympians first: the order in
    // which people are named does not reach the bytes.
    SavedGame several = Sample(4);
    several.players = Several("titans,olympians");
    const std::string bytes = FormatSavedGame(several);
    const std::string body = FormatSavedGame(Sample(4));
    EXPECT_EQ(bytes, "players olympians,titans\r\n" + body);
    // 1 + 2 + 43 + 4 = 50, the same as a one-player game with five centres, so the number of lines
    // does not tell the two kinds apart.
    EXPECT_EQ(Lines(bytes).size(), 50u);
    EXPECT_EQ(ParseSavedGame(bytes), several);
    EXPECT_FALSE(NumberReader(bytes).Next().has_value());
    // The one-player game's file has no such line.
    EXPECT_EQ(ParseSavedGame(body)->players, Players{});
    EXPECT_EQ(body.substr(0, 5), " 3 \r\n");
    // In turn: one person only, an unknown name, no olympians, the line alone without and with its
    // line end, the line after the numbers, the line twice, and two blanks after the word.
    for (const std::string& damaged :
         {"players olympians\r\n" + body, "players olympians,elves\r\n" + body,
          "players titans,argonauts\r\n" + body, std::string("players olympians,titans"),
          std::string("players olympians,titans\r\n"), body + "players olympians,titans\r\n",
          "players olympians,titans\r\nplayers olympians,titans\r\n" + body,
          "players  olympians,titans\r\n" + body})
        EXPECT_FALSE(ParseSavedGame(damaged).has_value()) << damaged.substr(0, 40);
}

// A game played by hand-over keeps its id and where its dice stand in a
// line after its players, written and read exactly.
TEST(SaveFile, AHandOverGameKeepsItsIdAndDiceAfterItsPlayers) {
    SavedGame handOver = Sample(4);
    handOver.players = Several("olympians,titans");
    // The leading zero shows that the id is padded to 16 digits. The two numbers after it are the
    // largest accepted, 2^32 - 1 and 2^24 - 1; one more of either is refused further down.
    handOver.handOverId = 0x0123456789abcdef;
    handOver.reseeds = 4294967295u;
    handOver.randomState = 16777215;
    const std::string body = FormatSavedGame(Sample(4));
    const std::string head = "players olympians,titans\r\n";
    const std::string bytes = FormatSavedGame(handOver);
    EXPECT_EQ(bytes, head + "handover 0123456789abcdef 4294967295 16777215\r\n" + body);
    EXPECT_EQ(ParseSavedGame(bytes), handOver);
    // Zero is valid for both numbers, though an id of zero is not.
    handOver.reseeds = 0;
    handOver.randomState = 0;
    EXPECT_EQ(ParseSavedGame(FormatSavedGame(handOver)), handOver);
    // Without several people there is no hand-over to keep.
    handOver.players = Players{};
    // The id is still set here; having no several players is enough to leave the line out.
    EXPECT_EQ(FormatSavedGame(handOver), body);
    for (const char* line :
         {"handover 0000000000000000 1 2", "handover 0123456789ABCDEF 1 2",
          "handover 0123456789abcde 1 2", "handover 0123456789abcdef 1",
          "handover 0123456789abcdef", "handover 0123456789abcdef 1 2 3",
          "handover 0123456789abcdef 1 16777216", "handover 0123456789abcdef 4294967296 2",
          "handover 0123456789abcdef 01 2", "handover 0123456789abcdef -1 2",
          "handover 0123456789abcdef 1  2", "handover  0123456789abcdef 1 2",
          "handover 0123456789abcdef 1 2 "}) {
        // The players line and the body around it are good, so the refusal can only come from the
        // hand-over line. Its form is strict: 16 lower-case hex digits, then two numbers without
        // sign or leading zero, with single blanks between and none at the end.
        EXPECT_FALSE(ParseSavedGame(head + line + "\r\n" + body).has_value()) << line;
    }
    // The line belongs after the players line, once, and never alone.
    const std::string good = "handover 0123456789abcdef 1 2\r\n";
    for (const std::string& damaged : {good + body, good + head + body, head + good + good + body,
                                       head + good, head + body + good})
        EXPECT_FALSE(ParseSavedGame(damaged).has_value()) << damaged.substr(0, 60);
}

// A game in mid-play with its map drawn, in a folder of its own. The tests queue keys first and
// then call the menu or dialog, which takes its answers from them.
struct SavedGames : ::testing::Test {
    void SetUp() override {
        test::WritePictures(t.dir.path(), true);
        GameState& s = t.game.state;
        s.Level = 6;
        s.ProductionCentreCount = 4;
        s.ProductionCentres = {0, 5, 18, 33, 40};
        s.TurnCounter = 17;
        // Owners rotate through the four factions, and armies fall between 0 and 119: city 1 gets
        // 37, city 4 gets 148 % 120 = 28. City 12 is then set to the largest number a file may
        // hold.
        for (int c = 1; c <= kCities; ++c) t.SetCity(c, FactionColour[c % 4 + 1], (c * 37) % 120);
        t.SetCity(12, 8, 9999);
        ClearMessageArea(t.game);
    }
    fs::path File() { return t.dir.path() / "VELDORIA.SAV"; }
    // What a new game does before it offers the saved game.
    void StartAgain() {
        // Only state is replaced. The players, the hand-over id and the dice are kept outside it,
        // so tests that care about them set them on their own.
        t.game.state = GameState{};
        t.ShowMap();
    }
    test::TestGame t;
};

TEST_F(SavedGames, SaveThenLoadRestoresTheMap) {
    // "3" saves and stays in the menu, "1" goes back to the turn.
    t.Keys({"3", "1"});
    EXPECT_EQ(QuitMenu(t.game).kind, TurnStep::Reprompt);
    EXPECT_EQ(t.host.tones, 0u);
    // The comparison further down covers the whole screen, so the message area is emptied before
    // the pixels are kept.
    ClearMessageArea(t.game);
    const GameState saved = t.game.state;
    const auto map = t.game.display.screen().pixels;

    StartAgain();
    t.Keys({"l"});
    SavedGameDialog(t.game);
    ASSERT_EQ(t.game.state.LoadedGame, 1);
    RedrawSavedMap(t.game);
    EXPECT_EQ(t.game.state.Level, 6);
    // The turn, 17 at the save, has no place in the file, so the fresh game's 0 remains.
    EXPECT_EQ(t.game.state.TurnCounter, 0);
    EXPECT_EQ(t.game.state.ProductionCentreCount, 4);
    EXPECT_EQ(t.game.state.ProductionCentres, saved.ProductionCentres);
    EXPECT_EQ(t.game.state.Armies, saved.Armies);
    // Owners, labels with their " *" and army labels, pixel for pixel.
    EXPECT_TRUE(t.game.display.screen().pixels == map);
    EXPECT_TRUE(fs::exists(File()));
}

// Who plays comes with the saved game, whoever started the game that loads
// it: several people's game loads as theirs, a one-player game as one
// player's.
TEST_F(SavedGames, ASavedGameIsPlayedByThoseWhoSavedIt) {
    for (const Players& savers : {Several("olympians,argonauts,titans"), Players{}}) {
        t.game.players = savers;
        t.Keys({"3", "1"});
        EXPECT_EQ(QuitMenu(t.game).kind, TurnStep::Reprompt);
        EXPECT_EQ(Slurp(File()).starts_with("players "), savers.Several());
        // The loader is always of the other kind than the savers; a load that left the players
        // alone would fail in both rounds.
        const Players loader = savers.Several() ? Players{} : Several("olympians,calydonians");
        StartAgain();
        t.game.players = loader;
        t.Keys({"L"});
        SavedGameDialog(t.game);
        EXPECT_EQ(t.game.state.LoadedGame, 1);
        EXPECT_EQ(t.game.players, savers) << savers.Text();
        RedrawSavedMap(t.game);  // the map the next round saves
    }
}

// A game played by hand-over loads with the dice it had when it was saved,
// whatever was drawn since; any other saved game loads to dice that follow
// the clock.
TEST_F(SavedGames, AHandOverGameLoadsWithTheDiceItWasSavedWith) {
    t.game.players = Several("olympians,titans");
    t.game.PlayByHandOver(0x00000000000000a5, 7);
    // 0x123456 is the 1193046 expected in the file, where the id is in hex but the dice are in
    // decimal.
    t.game.input.random().state = 0x123456;
    t.Keys({"3", "1"});
    EXPECT_EQ(QuitMenu(t.game).kind, TurnStep::Reprompt);
    EXPECT_TRUE(Slurp(File()).starts_with(
        "players olympians,titans\r\nhandover 00000000000000a5 7 1193046\r\n"));
    // Moves the dice on and ends the hand-over, so that the values checked after the load can only
    // have come from the file.
    t.game.input.RESEED();
    t.game.input.RND();
    t.game.PlayByHandOver(0);
    StartAgain();
    t.Keys({"L"});
    SavedGameDialog(t.game);
    EXPECT_EQ(t.game.state.LoadedGame, 1);
    EXPECT_EQ(t.game.handOverId, 0xa5u);
    EXPECT_EQ(t.game.input.random().gameId(), 0xa5u);
    EXPECT_EQ(t.game.input.random().reseeds(), 7u);
    EXPECT_EQ(t.game.input.random().state, 0x123456u);
    RedrawSavedMap(t.game);

    // The same game saved at one device only: no longer played by hand-over.
    t.game.PlayByHandOver(0);
    t.Keys({"3", "1"});
    EXPECT_EQ(QuitMenu(t.game).kind, TurnStep::Reprompt);
    // Hand-over is switched on again after the save without it, so the load has to switch it off,
    // not merely leave it.
    t.game.PlayByHandOver(0xa5, 7);
    StartAgain();
    t.Keys({"L"});
    SavedGameDialog(t.game);
    EXPECT_EQ(t.game.state.LoadedGame, 1);
    EXPECT_EQ(t.game.handOverId, 0u);
    EXPECT_FALSE(t.game.input.random().FollowsGame());
}

TEST_F(SavedGames, SavingTwiceWritesTheSameFile) {
    t.Keys({"3"});
    t.Keys({"3"});
    t.Keys({"Q"});
    const std::string expectedStart = " 6 \r\n 4 \r\n";
    EXPECT_EQ(QuitMenu(t.game).next, Phase::QuitHandOver);
    const std::string bytes = Slurp(File());
    EXPECT_EQ(bytes.substr(0, expectedStart.size()), expectedStart);
    // 2 + 43 + 4 centres = 49: the second save replaces the first and does not add to it.
    EXPECT_EQ(Lines(bytes).size(), 49u);
    // At least 72 ticks, 36 for each of the two saves.
    EXPECT_GE(t.host.ticksPassed, 2u * 36u);
}

TEST_F(SavedGames, QuitMenuChoices) {
    struct Case {
        const char* key;
        TurnStep::Kind kind;
        Phase next;
    };
    for (auto [key, kind, next] : {Case{"1", TurnStep::Reprompt, Phase::NextTurn},
                                   Case{"2", TurnStep::Leave, Phase::NewGame},
                                   Case{"q", TurnStep::Leave, Phase::QuitHandOver}}) {
        // "x" and "4" are no choices; the menu must pass over them and wait for the key that is.
        t.Keys({"x", "4", key});
        const TurnStep step = QuitMenu(t.game);
        EXPECT_EQ(step.kind, kind) << key;
        // next means something only when the turn is left, so the NextTurn in the first row is a
        // filler that is not compared.
        if (kind == TurnStep::Leave) {
            EXPECT_EQ(step.next, next) << key;
        }
        EXPECT_FALSE(fs::exists(File())) << "nothing is saved by itself";
    }
}

TEST_F(SavedGames, FailedSaveIsNeverReportedAsSaved) {
    // A folder under the saved game's name cannot be replaced by a file, which makes the save
    // fail.
    fs::create_directory(File());
    t.Keys({"3", "1"});
    EXPECT_EQ(QuitMenu(t.game).kind, TurnStep::Reprompt);
    EXPECT_EQ(t.host.tones, 1u);
    EXPECT_EQ(t.host.lastFrequency, 100);  // the ErrorTone
    EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(SavedGames, SaveWhileAnotherGameHoldsTheLockFailsAndKeepsTheOldFile) {
    Put(File(), "the old saved game");
    // Held until the test returns, so the save below meets a taken lock. A wait of 0 means it is
    // taken at once or the assertion stops the test.
    const files::UpdateLock other(t.dir.path() / "VELDORIA.LCK", std::chrono::milliseconds(0));
    ASSERT_TRUE(other.held());
    // Keeps the test short: the save gives up after 50 ms.
    t.game.input.SetLockPatience(std::chrono::milliseconds(50));
    t.Keys({"3", "1"});
    EXPECT_EQ(QuitMenu(t.game).kind, TurnStep::Reprompt);
    EXPECT_EQ(t.host.tones, 1u);  // the ErrorTone, and " SAVE FAILED..."
    EXPECT_EQ(Slurp(File()), "the old saved game");
}

// A lock file that is no regular file makes every save fail: the game's
// screen says SAVE FAILED as ever, and the host is told the lock file's
// name, once a failed save, so the player can put it right.
TEST(SaveLock, ALockFileThatIsNoFileIsNamedToThePlayer) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }, "not a regular"},
#ifndef _WIN32
        {"a FIFO", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
         "not a regular"},
        {"a link to a file",
         [](const fs::path& lock) {
             // The link leads to a real, regular file, so the refusal is for the link itself and
             // not for what it points to.
             Put(lock.parent_path() / "elsewhere", "");
             fs::create_symlink("elsewhere", lock);
         },
         "not a regular"},
        {"a link to nothing", [](const fs::path& lock) { fs::create_symlink("nothing", lock); },
         "not a regular"},
#endif
        {"held by another game", nullptr, "another game held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestGame t;
        const fs::path lock = t.dir.path() / "VELDORIA.LCK";
        // Declared after t and therefore destroyed before it: the lock is let go while its folder
        // still exists.
        std::unique_ptr<files::UpdateLock> other;
        if (c.make) {
            c.make(lock);
        } else {
            other = std::make_unique<files::UpdateLock>(lock, std::chrono::milliseconds(0));
            ASSERT_TRUE(other->held());
        }
        t.game.input.SetLockPatience(std::chrono::milliseconds(20));
        t.Keys({"3", "1"});
        EXPECT_EQ(QuitMenu(t.game).kind, TurnStep::Reprompt);
        EXPECT_EQ(t.host.lastFrequency, 100);  // the ErrorTone, and " SAVE FAILED..."
        EXPECT_FALSE(fs::exists(t.dir.path() / "VELDORIA.SAV"));
        // Must stop the case on failure, since the lines below read the first entry.
        ASSERT_EQ(t.host.fileProblems.size(), 1u);
        EXPECT_NE(t.host.fileProblems[0].find("VELDORIA.LCK"), std::string::npos);
        EXPECT_NE(t.host.fileProblems[0].find(c.said), std::string::npos) << t.host.fileProblems[0];
    }
}

TEST_F(SavedGames, AGoodSaveTellsTheHostNothing) {
    t.Keys({"3", "1"});
    EXPECT_EQ(QuitMenu(t.game).kind, TurnStep::Reprompt);
    EXPECT_TRUE(t.host.fileProblems.empty());
}

TEST_F(SavedGames, SaveIntoAVanishedDirectoryDoesNotStopTheGame) {
    fs::remove_all(t.dir.path());
    // The save fails with its one tone, and "2" must still lead to a new game.
    t.Keys({"3", "2"});
    EXPECT_EQ(QuitMenu(t.game).next, Phase::NewGame);
    EXPECT_EQ(t.host.tones, 1u);
}

TEST_F(SavedGames, DontLoadKeepsTheFileAndEraseDeletesIt) {
    // A valid file, so that it is the player's choice and not a refusal that leaves LoadedGame at
    // 0.
    const std::string bytes = FormatSavedGame(Sample(4));
    Put(File(), bytes);
    StartAgain();
    t.Keys({"x", "d"});
    SavedGameDialog(t.game);
    EXPECT_EQ(t.game.state.LoadedGame, 0);
    EXPECT_EQ(Slurp(File()), bytes);
    // FILEEXISTS answers -1 for a file that is there and 0 for none.
    EXPECT_EQ(t.game.input.FILEEXISTS("VELDORIA.SAV"), -1);

    t.Keys({"E"});
    SavedGameDialog(t.game);
    EXPECT_EQ(t.game.state.LoadedGame, 0);
    EXPECT_EQ(t.game.input.FILEEXISTS("VELDORIA.SAV"), 0);
}

TEST_F(SavedGames, DamagedFileNeverReachesTheMap) {
    // A good game behind more blank lines than any saved game has: the
    // numbers alone would be read, but the file is over its size limit.
    const std::string good = FormatSavedGame(Sample(5));
    std::string padded = good;
    while (padded.size() <= kSaveFileLimit) padded += "\r\n";
    // Shows that the parser takes the padded text, which leaves the dialog's size limit as the
    // only ground for refusing it.
    ASSERT_TRUE(ParseSavedGame(padded).has_value());
    std::vector<std::pair<std::string, std::string>> files = DamagedFiles();
    files.emplace_back("over the size limit", padded);
    for (const auto& [what, bytes] : files) {
        Put(File(), bytes);
        // Each file meets a fresh state and map, so nothing from the round before can hide or
        // cause a difference.
        StartAgain();
        const auto map = t.game.display.screen().pixels;
        // The host counts tones over the whole test, so each round compares with the count at its
        // start and expects exactly one more.
        const std::uint64_t tones = t.host.tones;
        t.Keys({"L"});
        SavedGameDialog(t.game);
        EXPECT_EQ(t.game.state.LoadedGame, 0) << what;
        EXPECT_EQ(t.game.state.Level, 0) << what;
        EXPECT_EQ(t.game.state.SavedColours, GameState{}.SavedColours) << what;
        EXPECT_EQ(t.host.tones, tones + 1) << what;
        EXPECT_TRUE(t.game.display.screen().pixels == map) << what;
        EXPECT_TRUE(Slurp(File()) == bytes) << what;
    }
}

}  // namespace
}  // namespace veldoria
