// A game sent on from device to device, a turn at a time: a hand-over is
// the recording so far with the next person named, sent as a script or a
// link; the device that opens it replays it to that person's turn and goes
// on live in the game's own folder, beside the player's files and never in
// them.  What cannot be played is refused with a message, and one that
// changed an earlier turn is opened with a warning naming that turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "frontend/recorder.h"
#include "platform/chronicle.h"
#include "platform/deflate.h"
#include "platform/file_names.h"
#include "session/chronicler.h"
#include "session/hand_over.h"
#include "session/players_setup.h"
#include "session/resume.h"
#include "session/runner.h"
#include "tests/support/command.h"
#include "tests/support/fixture.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/player.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kId = 0x0123456789abcdef;
constexpr int kTitans = 4;

std::string IdLine() {
    return "handover " + HexWord(kId);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\n";
    return text;
}

// The tick of a key line "at TICK key NAME".
std::uint32_t TickOf(const std::string& line) {
    return static_cast<std::uint32_t>(std::stoul(line.substr(3)));
}

// A game of the Olympians and the Titans played by hand-over, as the
// devices that play it in turn record it: lines, the recording so far, and
// where each of the Titans' hand-over screens took its key (an Enter, the
// hand-over's own key, as every receiver's recording has it).
struct HandedGame {
    std::vector<std::string> lines;
    std::vector<std::size_t> screens;  // the line of each Titans' screen's key

    // The recording up to the Titans' nth screen (from 1), sent on as the
    // screen waits, a tick before its key was taken.
    std::string HandOverAt(std::size_t n, int next = kTitans) const {
        const std::size_t screen = screens.at(n - 1);
        return HandOverScript(Recording::GoingOn(Joined(lines, screen)), next,
                              TickOf(lines.at(screen)) - 1);
    }
};

HandedGame PlayHanded(const autoplay::Plan& plan, std::size_t screens) {
    TempDir dir;
    WritePictures(dir.path());
    autoplay::Player player(plan);
    autoplay::AutoGame game(dir.path(), player, 9 * 3600 * 18);
    Players players;
    players.Add(kTitans);
    game.SetPlayers(players);
    game.SetHandOver(kId);
    HandedGame handed;
    std::vector<std::size_t> cuts;
    while (cuts.size() < screens && game.Step()) {
        if (game.next() == Phase::TurnStart && game.game().state.CurrentFaction == kTitans &&
            game.game().state.Reinforcements != 400)
            cuts.push_back(Lines(game.host().script()).size());
    }
    while (game.Step() && game.game().state.CurrentFaction == kTitans) {
    }
    handed.lines = Lines(game.host().script());
    EXPECT_NE(std::find(handed.lines.begin(), handed.lines.end(), IdLine()), handed.lines.end());
    for (std::size_t cut : cuts) {
        std::string& key = handed.lines.at(cut);
        key = key.substr(0, key.rfind(" key ")) + " key Enter";
        handed.screens.push_back(cut);
    }
    return handed;
}

// One game for the tests that only read it, played once.
class HandOverTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { game_ = new HandedGame(PlayHanded(autoplay::Plan{}, 4)); }
    static void TearDownTestSuite() {
        delete game_;
        game_ = nullptr;
    }
    static const HandedGame& Game3() { return *game_; }

  private:
    static HandedGame* game_;
};
HandedGame* HandOverTest::game_ = nullptr;

HandOver Read(const std::string& sent) {
    std::variant<HandOver, std::string> read = ReadHandOver(sent);
    EXPECT_TRUE(std::holds_alternative<HandOver>(read)) << std::get<std::string>(read);
    return std::holds_alternative<HandOver>(read) ? std::get<HandOver>(read) : HandOver{};
}

// Every file under dir with its bytes, for "nothing was touched".
std::map<std::string, std::string> Tree(const fs::path& dir) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        tree[fs::relative(entry.path(), dir).generic_string()] =
            entry.is_regular_file() ? Slurp(entry.path()) : "<folder>";
    return tree;
}

TEST(HandOverLink, Base64UrlRoundTripsAndRefusesWhatItNeverWrites) {
    for (const std::string& bytes : std::vector<std::string>{
             "", "a", "ab", "abc", "abcd", std::string("\xff\xfe\xfd\x00\x01", 5)}) {
        const std::string text = Base64Url(bytes);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789-_"),
                  std::string::npos)
            << text;
        EXPECT_EQ(FromBase64Url(text, 100), bytes) << text;
    }
    EXPECT_EQ(Base64Url("\xfb\xff"), "-_8");
    for (const std::string bad : {"A", "AB==", "ab+c", "ab/c", "AB", "AAB"})
        EXPECT_FALSE(FromBase64Url(bad, 100)) << bad;
    EXPECT_FALSE(FromBase64Url(Base64Url("abcdef"), 5));
}

TEST_F(HandOverTest, EveryFormOfTheLinkGivesTheScriptBack) {
    const std::string script = Game3().HandOverAt(1);
    const std::string link = HandOverLink(script);
    ASSERT_TRUE(link.starts_with("#game="));
    const std::string data = link.substr(6);
    std::string broken = data;
    for (std::size_t at = 70; at < broken.size(); at += 71) broken.insert(at, "\r\n");
    for (const std::string& sent :
         {link, "https://example.org/veldoria/index.html?players=olympians,titans" + link,
          "  \n" + link + "\r\n", data, data + "\n", "#game=" + broken, script}) {
        std::string why;
        EXPECT_EQ(ScriptOfSent(sent, why), script) << sent.substr(0, 80) << ": " << why;
        const HandOver read = Read(sent);
        EXPECT_EQ(read.script, script);
        EXPECT_EQ(read.id, kId);
        EXPECT_EQ(read.next, kTitans);
        EXPECT_TRUE(read.players.IsPerson(kTitans));
    }
}

// The first hand-over of the game, with a saved game read on the way that
// it does not carry (another game changed the one in the folder).
std::string Uncarried(const HandedGame& game) {
    Recording recording = Recording::GoingOn(Joined(game.lines, game.screens[0]));
    recording.Uncarried(kSaveFileName);
    return HandOverScript(recording, kTitans, TickOf(game.lines[game.screens[0]]) - 1);
}

// Each refusal says why, and leaves every file of the player's as it was.
TEST_F(HandOverTest, RefusalsSayWhyAndTouchNothing) {
    const HandedGame& game = Game3();
    const std::string script = game.HandOverAt(1);
    const std::string link = HandOverLink(script);
    // The recording of the same game without its `next` line, and with it
    // but without the game's id.
    const std::string history = script.substr(0, script.rfind("next "));
    std::string noId = history;
    noId.erase(noId.find("handover "), IdLine().size() + 1);
    noId += "next titans " + HexWord(HashBytes(noId)) + "\n";
    // A key's tick changed on the way: the lines still read as a script.
    std::string damaged = script;
    const std::size_t tick = damaged.find(" key ", damaged.find("\nat ", damaged.size() / 2)) - 1;
    damaged[tick] = damaged[tick] == '1' ? '2' : '1';
    struct Case {
        const char* name;
        std::string sent;
        const char* says;
    };
    const Case cases[] = {
        {"over 4 MiB as sent", std::string(kHandOverLimit + 1, 'A'), "larger than 4 MiB"},
        {"over 4 MiB unpacked", HandOverLink(std::string(kHandOverLimit + 1, '#')),
         "unpacks to more than 4 MiB"},
        {"a link cut short", link.substr(0, link.size() - 7), "not whole"},
        {"a link damaged", link.substr(0, 40) + "*" + link.substr(41), "not whole"},
        {"a script without its last line", history, "not whole"},
        {"a script cut inside a line", script.substr(0, script.size() - 30), "not whole"},
        {"a script cut inside its next line", script.substr(0, script.size() - 10), "not whole"},
        {"a check that does not match", damaged, "check does not match"},
        {"no key script", "Dear Titans,\nyour turn!\n", "no key script"},
        {"no game by hand-over", noId, "no hand-over"},
        {"the next one is the computer's", game.HandOverAt(1, 2), "which no person plays"},
        {"not at the next person's turn", game.HandOverAt(1, 1),
         "does not replay to the Olympians' turn"},
        {"sent before the screen",
         HandOverScript(Recording::GoingOn(Joined(game.lines, game.screens[0] - 1)), kTitans,
                        TickOf(game.lines[game.screens[0] - 2])),
         "does not replay to the Titans' turn"},
        {"one that read a saved game it does not carry", Uncarried(game), "plays as another game"},
    };
    TempDir dir;
    WritePictures(dir.path());
    Put(dir.path() / kSaveFileName, "the player's own saved game");
    Put(dir.path() / kScoreFileName, "the player's own scores");
    const auto before = Tree(dir.path());
    for (const Case& c : cases) {
        const std::variant<OpenedHandOver, std::string> opened = OpenHandOver(c.sent, dir.path());
        ASSERT_TRUE(std::holds_alternative<std::string>(opened)) << c.name;
        const std::string& refusal = std::get<std::string>(opened);
        EXPECT_TRUE(refusal.starts_with("This game cannot be opened: ")) << refusal;
        EXPECT_NE(refusal.find(c.says), std::string::npos) << c.name << ": " << refusal;
        EXPECT_EQ(Tree(dir.path()), before) << c.name;
    }
}

// The runner replays a hand-over, sent as a link, to the receiver's prompt,
// and says so when one does not get there.
TEST_F(HandOverTest, RunnerReplaysALinkToTheReceiversTurn) {
    const HandedGame& game = Game3();
    TempDir dir;
    WritePictures(dir.path());
    struct Case {
        std::string sent;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"https://example.org/index.html" + HandOverLink(game.HandOverAt(2)), 0, ""},
        {game.HandOverAt(2, 1), 1, "does not replay to the Olympians' turn"},
        {HandOverLink(game.HandOverAt(2)).substr(0, 100), 1, "not whole"},
    };
    for (const Case& c : cases) {
        Put(dir.path() / "sent.txt", c.sent);
        const int status = RunProgram(
            BuiltProgram("programs/headless/veldoria-headless"),
            {"--dir", dir.path().string(), "--script", (dir.path() / "sent.txt").string(), "--dump",
             (dir.path() / "dump.txt").string()},
            {}, dir.path() / "err.txt");
        const std::string err = Slurp(dir.path() / "err.txt");
        EXPECT_EQ(status, c.status) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        if (c.status != 0) continue;
        const std::string dump = Slurp(dir.path() / "dump.txt");
        EXPECT_TRUE(dump.starts_with("phase PlayerTurn\nCurrentFaction 4\n")) << dump;
        // The Titans' placement prompt, the hand-over screen passed.
        EXPECT_EQ(dump.find("PRESS ANY KEY"), std::string::npos) << dump;
    }
}

// A hand-over opened plays on live in the game's folder, which then holds
// the game's files as the sender's did; the player's own are untouched.
TEST(HandOver, OpenedGoesLiveInTheGamesFolder) {
    autoplay::Plan plan;
    plan.saveAtTurn = 2;  // a save, a new game and a load within the game
    const HandedGame game = PlayHanded(plan, 3);
    const std::string script = game.HandOverAt(3);
    // The game's files as a replay of its recording leaves them.
    TempDir expected;
    WritePictures(expected.path());
    {
        Chronicler chronicler(expected.path(), Chronicler::Writes::AtOnce);
        const std::string history = script.substr(0, script.rfind("next "));
        RunScript(expected.path(), history, kDefaultMaxTicks, false, kDefaultMaxStillPolls,
                  &chronicler);
    }
    ASSERT_TRUE(fs::exists(expected.path() / kSaveFileName)) << "the game saved nothing";

    TempDir dir;
    WritePictures(dir.path());
    Put(dir.path() / kSaveFileName, "the player's own saved game");
    Put(dir.path() / kScoreFileName, "the player's own scores");
    Put(dir.path() / kChronicleFileName, "the player's own record");
    const auto before = Tree(dir.path());
    std::variant<OpenedHandOver, std::string> opened =
        OpenHandOver(HandOverLink(script), dir.path());
    ASSERT_TRUE(std::holds_alternative<OpenedHandOver>(opened)) << std::get<std::string>(opened);
    const OpenedHandOver& open = std::get<OpenedHandOver>(opened);
    EXPECT_EQ(open.folder, dir.path() / "GAME-0123456789abcdef");
    EXPECT_EQ(open.warning, "");
    EXPECT_EQ(Slurp(open.folder / kKeptHandOverName), script);
    EXPECT_EQ(open.game.text + script.substr(open.game.text.size()), script);
    EXPECT_TRUE(script.substr(open.game.text.size()).starts_with("next titans "));

    HeadlessHost live;
    Resumption resumption(
        live, [&live](std::uint32_t tick, std::uint64_t polls) { live.GoOnFrom(tick, polls); },
        open.game, open.folder);
    ASSERT_TRUE(resumption.ok());
    Game played(resumption.host(), resumption.replayDir());
    std::string why;
    ASSERT_TRUE(SetUpPlayers(played, std::nullopt, open.game.steps, why) &&
                SetUpHandOver(played, false, open.game.steps, why))
        << why;
    Chronicler chronicler(resumption.replayDir(), Chronicler::Writes::Deferred);
    played.observer = &chronicler;
    resumption.Attach(played, &chronicler);
    try {
        veldoria::Run(played);
    } catch (const ScriptEnded&) {
        // Live, at the Titans' placement prompt, with no key given.
    }
    ASSERT_FALSE(resumption.host().Replaying());
    EXPECT_EQ(played.phase, Phase::PlayerTurn);
    EXPECT_EQ(played.state.CurrentFaction, kTitans);
    EXPECT_EQ(played.input.PathOf(kSaveFileName), open.folder / kSaveFileName);
    for (const std::string_view name : {kSaveFileName, kChronicleFileName, kScoreFileName})
        EXPECT_EQ(Slurp(open.folder / name), Slurp(expected.path() / name)) << name;
    // The player's folder gained the game's folder and nothing else.
    auto after = Tree(dir.path());
    std::erase_if(after, [](const auto& entry) { return entry.first.starts_with("GAME-"); });
    EXPECT_EQ(after, before);
}

// A device keeps the last hand-over of each game; one whose history does
// not begin with it names the first turn where it differs.
TEST_F(HandOverTest, AWarningNamesTheFirstTurnThatDiffers) {
    const HandedGame& game = Game3();
    TempDir dir;
    WritePictures(dir.path());
    const HandOver third = Read(game.HandOverAt(3));
    const HandOver fourth = Read(game.HandOverAt(4));
    EXPECT_EQ(FirstTurnThatDiffers(third, fourth, dir.path()), "");
    EXPECT_EQ(FirstTurnThatDiffers(third, third, dir.path()), "");
    // The Titans played their second turn otherwise: its first key is another.
    std::vector<std::string> lines = game.lines;
    std::string& changed = lines.at(game.screens[1] + 1);
    ASSERT_TRUE(changed.starts_with("at ")) << changed;
    const std::size_t name = changed.rfind(" key ") + 5;
    changed = changed.substr(0, name) + (changed.substr(name) == "1" ? "2" : "1");
    const HandOver otherwise =
        Read(HandOverScript(Recording::GoingOn(Joined(lines, game.screens[3])), kTitans,
                            TickOf(lines.at(game.screens[3])) - 1));
    EXPECT_EQ(FirstTurnThatDiffers(third, otherwise, dir.path()), "round 2, the Titans' turn");
    // Opened where the third was kept: the fourth goes on from it, the
    // second is older.
    const fs::path folder = MakeGameFolder(dir.path(), kId);
    ASSERT_FALSE(folder.empty());
    for (const auto& [sent, says] : std::vector<std::pair<std::string, std::string>>{
             {game.HandOverAt(4), ""},
             {game.HandOverAt(2),
              "This hand-over is older than the one last sent or opened here for this game, "
              "which went on past round 2, the Titans' turn."}}) {
        ASSERT_TRUE(KeepHandOver(folder, third));
        const auto opened = OpenHandOver(sent, dir.path());
        ASSERT_TRUE(std::holds_alternative<OpenedHandOver>(opened))
            << std::get<std::string>(opened);
        EXPECT_EQ(std::get<OpenedHandOver>(opened).warning, says);
        EXPECT_EQ(KeptHandOver(folder)->script, sent);
    }
}

TEST(HandOver, DueOnlyAtAHandOverScreenOfAGamePlayedByHandOver) {
    TestGame test;
    const KeyWait screen{KeyWait::Kind::AnyKey, "", kTitans};
    EXPECT_EQ(HandOverDue(test.game, screen), 0);
    test.game.PlayByHandOver(kId);
    EXPECT_EQ(HandOverDue(test.game, screen), kTitans);
    EXPECT_EQ(HandOverDue(test.game, KeyWait{KeyWait::Kind::AnyKey, "", 0}), 0);
}

// A game played by hand-over plays in its own folder, made with the
// pictures beside the player's files; any other game in the player's.
TEST(HandOver, AGamePlayedByHandOverHasAFolderOfItsOwn) {
    TempDir dir;
    WritePictures(dir.path());
    EXPECT_EQ(GameFolderFor(dir.path(), ParseScript("clock 09:00:00.00\nkey Enter\n")), dir.path());
    const fs::path folder = GameFolderFor(
        dir.path(),
        ParseScript("clock 09:00:00.00\nplayers olympians,titans\n" + IdLine() + "\nkey 1\n"));
    EXPECT_EQ(folder, dir.path() / "GAME-0123456789abcdef");
    for (const std::string_view picture : kPictureFiles)
        EXPECT_EQ(Slurp(folder / picture), Slurp(dir.path() / picture)) << picture;
    // A file where the folder would be: no folder, and the file stays.
    Put(dir.path() / GameFolderName(2), "a file of the player's");
    EXPECT_EQ(MakeGameFolder(dir.path(), 2), fs::path());
    EXPECT_EQ(Slurp(dir.path() / GameFolderName(2)), "a file of the player's");
}

}  // namespace
}  // namespace veldoria::test
