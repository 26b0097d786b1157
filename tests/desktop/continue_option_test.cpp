// veldoria --continue refuses, with a message and exit 2, what it cannot
// play on from: a file that is missing, not whole, no key script, larger
// than 4 MiB (as a file, as a script, or unpacked from its link), not a
// game sent on, or one that does not replay to a person's turn.  Nothing of
// the player's is touched; the refusals come before any window opens.
// Beside it --handover is refused without two people.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/carried_files.h"
#include "platform/chronicle.h"
#include "platform/deflate.h"
#include "platform/key_script.h"
#include "session/hand_over.h"
#include "tests/support/command.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

namespace fs = std::filesystem;

// The last line of a hand-over: who plays next, and the check of every
// byte before it.
std::string Sealed(const std::string& script, const char* next) {
    return script + "next " + next + " " + HexWord(HashBytes(script)) + "\n";
}

// The link text a hand-over travels as: the script packed, in base64url.
std::string Link(const std::string& script) {
    std::string data = Base64(ZlibCompress(script));
    std::replace(data.begin(), data.end(), '+', '-');
    std::replace(data.begin(), data.end(), '/', '_');
    data.erase(std::remove(data.begin(), data.end(), '='), data.end());
    return "#game=" + data + "\n";
}

TEST(ContinueOption, RefusesWhatItCannotPlayOnFromTouchingNothing) {
    test::TempDir dir;
    const fs::path game = test::BuiltProgram("programs/desktop/veldoria");
    const fs::path own = dir.path() / "own";
    fs::create_directory(own);
    test::WritePictures(own);
    const std::string saved = " 1 \r\n", scores = " 0 \r\n";
    test::Put(own / "VELDORIA.SAV", saved);
    test::Put(own / "VELDORIA.SCR", scores);
    const std::string head =
        "clock 10:00:00.00\nplayers olympians,titans\nhandover 0123456789abcdef\n";
    // A game sent on at its army question, no person's turn.
    const std::string early = Sealed(head + "key 4\n", "titans");
    std::string damaged = Sealed(head + "key 4\nkey 3\n", "titans");
    damaged.replace(damaged.find("key 3"), 5, "key 2");
    const std::string huge = "#" + std::string(kHandOverLimit, 'x') + "\n";
    struct Case {
        const char* what;
        std::string bytes;  // the file's; none: no file
        const char* said;
    };
    const Case cases[] = {
        {"missing", "", "no such file"},
        {"a check that does not match", damaged, "not whole"},
        {"cut short inside a line", early.substr(0, early.size() / 2), "not whole"},
        {"cut short before its last line", early.substr(0, early.rfind("next")), "not whole"},
        {"a link cut short", Link(early).substr(0, 40) + "\n", "not whole"},
        {"no key script", "Dear Ann, your turn!\n", "line 1"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8), "line 1"},
        {"no game sent on", head.substr(0, head.find("handover")) + "key 4\n", "hand-over"},
        {"a script over 4 MiB", Sealed(head + huge, "titans"), "4 MiB"},
        {"a link unpacking to over 4 MiB", Link(Sealed(head + huge, "titans")), "4 MiB"},
        {"a file over any link's size", std::string(kHandOverLimit * 2, 'A'), "4 MiB"},
        {"not at a person's turn", early, "turn"},
    };
    const fs::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path sent = dir.path() / "sent.txt";
        fs::remove(sent);
        if (std::string(c.what) != "missing") test::Put(sent, c.bytes);
        EXPECT_EQ(
            test::RunProgram(game, {"--dir", own.string(), "--continue", sent.string()}, out, err),
            2);
        const std::string said = test::Slurp(err);
        EXPECT_EQ(said.rfind("veldoria: ", 0), 0u) << said;
        EXPECT_NE(said.find(sent.string() + ": "), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(test::Slurp(own / "VELDORIA.SAV"), saved);
        EXPECT_EQ(test::Slurp(own / "VELDORIA.SCR"), scores);
        for (const auto& entry : fs::directory_iterator(own)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.rfind("VELDOR", 0) == 0 && name != "VELDORIA.RUN") << name;
        }
    }
}

TEST(ContinueOption, HandOverIsRefusedWithoutTwoPeople) {
    test::TempDir dir;
    const fs::path game = test::BuiltProgram("programs/desktop/veldoria");
    const fs::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    EXPECT_EQ(
        test::RunProgram(
            game, {"--dir", (dir.path() / "game").string(), "--players", "olympians", "--handover"},
            out, err),
        2);
    const std::string said = test::Slurp(err);
    EXPECT_NE(said.find("--handover needs --players naming two or more factions"),
              std::string::npos)
        << said;
    EXPECT_FALSE(fs::exists(dir.path() / "game")) << "no game was started";
}

}  // namespace
}  // namespace veldoria
