// Helpers of the scenario tests: a game directory with the pictures, a key
// script run through the headless runner, and reading the dump.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "session/runner.h"
#include "tests/support/fixture.h"

namespace veldoria::test {

// A game directory with the three pictures, in which scripts are run.
struct Scenario {
    Scenario() { WritePictures(dir.path()); }
    RunResult Run(std::string_view script) const {
        return RunScript(dir.path(), script, kDefaultMaxTicks, true);
    }
    TempDir dir;
};

inline std::vector<std::string> DumpLines(const std::string& dump) {
    std::vector<std::string> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline bool HasLine(const std::string& dump, std::string_view line) {
    const auto lines = DumpLines(dump);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The value of a "name value" line, or "" when there is none.
inline std::string DumpValue(const std::string& dump, std::string_view name) {
    for (const std::string& line : DumpLines(dump))
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 &&
            line[name.size()] == ' ')
            return line.substr(name.size() + 1);
    return "";
}

// Owner colour and armies of every city, from the dump's city lines.
struct CityLine {
    int colour = -1;
    int armies = -1;
};
inline std::vector<CityLine> DumpCities(const std::string& dump) {
    std::vector<CityLine> cities(kCities + 1);
    for (const std::string& line : DumpLines(dump)) {
        int city = 0, colour = 0, armies = 0;
        if (std::sscanf(line.c_str(), "city %d colour %d armies %d", &city, &colour, &armies) ==
                3 &&
            city >= 1 && city <= kCities)
            cities[city] = {colour, armies};
    }
    return cities;
}

// The text of the army label of a city as the screen shows it.
inline std::string ArmyLabelOnScreen(const Game& game, int city) {
    return ReadTextAt(game.display.screen(), CityX[city], CityY[city] + 10, 4);
}

}  // namespace veldoria::test
