// Where the game's files go without --dir: the player's data directory, with
// XDG_DATA_HOME read as the XDG rules say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "frontend/sdl/data_home.h"
#include "tests/support/fixture.h"

namespace veldoria::desktop {
namespace {

#if !defined(_WIN32) && !defined(__APPLE__)
// Sets a variable of the environment for one test and puts it back.
struct Environment {
    explicit Environment(const char* name) : name(name) {
        if (const char* v = std::getenv(name)) old = v;
    }
    ~Environment() {
        if (old)
            ::setenv(name, old->c_str(), 1);
        else
            ::unsetenv(name);
    }
    void Set(const char* value) const {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    const char* name;
    std::optional<std::string> old;
};

std::optional<std::string> Read(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// HOME and XDG_DATA_HOME point into the test's own folder; the directory is
// worked out, never made, and the environment is left as it was.
TEST(DataHome, AnEmptyOrRelativeXdgDataHomeCountsAsUnset) {
    const test::TempDir dir;
    const std::string home = (dir.path() / "home").string();
    const std::string data = (dir.path() / "data").string();
    const Environment homeVar("HOME"), dataVar("XDG_DATA_HOME");
    struct Case {
        const char* data;  // nullptr: unset
        const char* home;  // nullptr: unset
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, home.c_str(), home + "/.local/share/veldoria/"},
        {"", home.c_str(), home + "/.local/share/veldoria/"},
        {"relative/data", home.c_str(), home + "/.local/share/veldoria/"},
        {data.c_str(), home.c_str(), data + "/veldoria/"},
        {data.c_str(), nullptr, data + "/veldoria/"},
        {"", nullptr, ""},  // nowhere to keep the files
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        dataVar.Set(c.data);
        homeVar.Set(c.home);
        const std::string where = std::string("XDG_DATA_HOME=") + (c.data ? c.data : "(unset)") +
                                  " HOME=" + (c.home ? c.home : "(unset)");
        EXPECT_EQ(PlayerDataDirectory().string(), c.expected) << where;
        EXPECT_EQ(Read("XDG_DATA_HOME"), c.data ? std::optional<std::string>(c.data) : std::nullopt)
            << where;
        EXPECT_EQ(Read("HOME"), c.home ? std::optional<std::string>(c.home) : std::nullopt)
            << where;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "home")) << where;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "data")) << where;
    }
}
// A game sent on is saved in the Downloads folder the desktop names (XDG
// user-dirs, in the player's language), else ~/Downloads, and only when the
// folder exists; the test's own HOME and XDG_CONFIG_HOME.
TEST(DataHome, TheDownloadsFolderIsTheOneTheDesktopNames) {
    const std::filesystem::path home = "/home/ann";
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", "/home/ann/Downloads"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\n"
         "XDG_DOWNLOAD_DIR=\"$HOME/T\xc3\xa9l\xc3\xa9"
         "chargements\"\r\n",
         "/home/ann/T\xc3\xa9l\xc3\xa9"
         "chargements"},
        {"XDG_DOWNLOAD_DIR=\"/data/in\"\nXDG_DOWNLOAD_DIR=\"$HOME/later\"\n", "/home/ann/later"},
        {"XDG_DOWNLOAD_DIR=\"/data/in\"", "/data/in"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/\"\n", ""},  // the home folder: none
        {"XDG_DOWNLOAD_DIR=\"/home/ann\"\n", ""},
        {"XDG_DOWNLOAD_DIR=\"Downloads\"\n", ""},    // relative
        {"XDG_DOWNLOAD_DIR=$HOME/Downloads\n", ""},  // unquoted: not the file's form
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadsInUserDirs(c.text, home).string(), c.expected) << c.text;

    const test::TempDir dir;
    const std::filesystem::path user = dir.path() / "home", config = dir.path() / "config";
    const Environment homeVar("HOME"), configVar("XDG_CONFIG_HOME");
    homeVar.Set(user.string().c_str());
    configVar.Set(config.string().c_str());
    std::filesystem::create_directories(user);
    EXPECT_EQ(DownloadsDirectory(), "") << "no Downloads folder";
    std::filesystem::create_directories(user / "Downloads");
    EXPECT_EQ(DownloadsDirectory(), user / "Downloads");
    std::filesystem::create_directories(config);
    test::Put(config / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Mine\"\n");
    EXPECT_EQ(DownloadsDirectory(), "") << "the folder named does not exist";
    std::filesystem::create_directories(user / "Mine");
    EXPECT_EQ(DownloadsDirectory(), user / "Mine");
}
#endif

}  // namespace
}  // namespace veldoria::desktop
