// The recorded golden games in tests/replay/golden, for the test suites that
// run over each of them.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace veldoria::test {

// Every golden game, each a suite's parameter.
inline auto GoldenGames() {
    return testing::Values("won-level1", "lost", "conceded", "save-load", "watched-fast",
                           "several-titans-won", "several-out", "several-save-load");
}

// A parameter's name as a test's name: "won-level1" is "won_level1".
inline std::string GoldenName(const testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
}

}  // namespace veldoria::test
