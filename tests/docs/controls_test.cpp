// What the documents say about the controls: every window key in the manual
// and the manual page, mouse, touch and gamepad wherever the game is
// described, and the limit of 9999 armies for placement as for moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veldoria::test {
namespace {

std::string Document(const char* name) {
    std::ifstream in(std::filesystem::path(VELDORIA_SOURCE_DIR) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with every run of blanks and line ends made one blank, so a
// phrase is found however its lines are broken.
std::string Flat(const std::string& text) {
    std::string flat;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r';
        if (blank && (flat.empty() || flat.back() == ' ')) continue;
        flat += blank ? ' ' : c;
    }
    return flat;
}

constexpr const char* kWindowKeys[] = {"F5",  "F6",  "F7",  "F8",       "F9",
                                       "F10", "F11", "F12", "Alt+Enter"};

TEST(Controls, TheManualAndTheManualPageNameEveryWindowKey) {
    for (const char* name : {"docs/manual.md", "docs/man/tail.md"}) {
        const std::string text = Document(name);
        ASSERT_FALSE(text.empty()) << name;
        for (const char* key : kWindowKeys)
            EXPECT_NE(text.find(key), std::string::npos) << name << " does not name " << key;
    }
}

TEST(Controls, EveryDescriptionSaysMouseTouchAndGamepad) {
    for (const char* name : {"docs/manual.md", "docs/man/head.md", "cmake/Packaging.cmake",
                             "assets/veldoria.metainfo.xml.in"}) {
        const std::string text = Flat(Document(name));
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_NE(text.find("the keyboard, the mouse, a touch screen or a gamepad"),
                  std::string::npos)
            << name;
        EXPECT_EQ(text.find("played from the keyboard"), std::string::npos) << name;
        EXPECT_EQ(text.find("Everything is played from the keyboard"), std::string::npos) << name;
    }
    const std::string appstream = Document("assets/veldoria.metainfo.xml.in");
    for (const char* control : {"keyboard", "pointing", "touch", "gamepad"}) {
        EXPECT_NE(appstream.find(std::string("<control>") + control + "</control>"),
                  std::string::npos)
            << control;
    }
}

TEST(Controls, TheManualSaysArmiesPastNineThousandNineHundredAndNinetyNineVanish) {
    const std::string manual = Flat(Document("docs/manual.md"));
    const std::size_t placing = manual.find("### Reinforcements");
    const std::size_t commands = manual.find("### Commands");
    const std::size_t moving = manual.find("### Moving");
    ASSERT_NE(placing, std::string::npos);
    ASSERT_NE(moving, std::string::npos);
    EXPECT_NE(manual.substr(placing, commands - placing).find("9999 armies: armies placed"),
              std::string::npos);
    EXPECT_NE(manual.find("more than 9999 armies", moving), std::string::npos);
}

}  // namespace
}  // namespace veldoria::test
