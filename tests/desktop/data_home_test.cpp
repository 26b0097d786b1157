// Where the game's files go without --dir: the player's data directory, with
// XDG_DATA_HOME read as the XDG rules say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frontend/sdl/data_home.h"

namespace veldoria::desktop {
namespace {

#if !defined(_WIN32) && !defined(__APPLE__)
// Sets the environment for one test and puts it back.
struct Environment {
    explicit Environment(const char* name) : name(name) {
        if (const char* v = std::getenv(name)) old = v, had = true;
    }
    ~Environment() {
        if (had)
            ::setenv(name, old.c_str(), 1);
        else
            ::unsetenv(name);
    }
    const char* name;
    std::string old;
    bool had = false;
};

TEST(DataHome, AnEmptyOrRelativeXdgDataHomeCountsAsUnset) {
    Environment home("HOME"), data("XDG_DATA_HOME");
    ::setenv("HOME", "/tmp/veldoria-home", 1);
    struct Case {
        const char* value;
        std::string expected;
    };
    for (const Case& c : {Case{"", "/tmp/veldoria-home/.local/share/veldoria/"},
                          Case{"relative/data", "/tmp/veldoria-home/.local/share/veldoria/"},
                          Case{"/tmp/veldoria-data", "/tmp/veldoria-data/veldoria/"}}) {
        ::setenv("XDG_DATA_HOME", c.value, 1);
        EXPECT_EQ(PlayerDataDirectory().string(), c.expected)
            << "XDG_DATA_HOME='" << c.value << "'";
    }
}
#endif

}  // namespace
}  // namespace veldoria::desktop
