// The soak: computer-only games played to their end, with the map checked
// at every turn boundary.  A passive player starts each game at level 7 and,
// once eliminated, watches the computer factions at full speed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game.h"

namespace veldoria::soak {

// The invariants of the map at a turn boundary that do not hold, each as a
// sentence; empty when all hold.  Owner points show only the four faction
// colours, every army count is 0..9999 and its label on the map shows it, and
// the faction panel's counts add up to 43.
std::vector<std::string> CheckTurnBoundary(const Game& game);

struct SoakOptions {
    int maxTurns = 5000;  // turn boundaries before a game counts as a stalemate
    // Stop a game as a stalemate as soon as its whole state at a turn
    // boundary repeats while the clock stands still: it would loop forever.
    bool stopAtLoop = true;
};

// How one game ended.
struct GameResult {
    std::string clock;  // the time of day it started at
    int winner = 0;     // the faction that took the whole island, 0 for none
    int turns = 0;      // turn boundaries passed
    bool stalemate = false;
    int loopPeriod = 0;                 // for a loop: turn boundaries between two equal states
    std::array<int, 5> cities{};        // cities per faction (1..4) at the end
    std::vector<std::string> failures;  // broken invariants and unexpected stops
};

// Play one game in dir (which holds the pictures) from the tick of the day.
GameResult PlaySoakGame(const std::filesystem::path& dir, std::uint32_t startTicks,
                        const SoakOptions& options);

// The tally of many games.
struct Summary {
    int games = 0;
    std::array<int, 5> wins{};  // per faction 1..4
    int stalemates = 0;
    int loops = 0;
    int failedGames = 0;
    std::vector<int> wonTurns;       // turn boundaries of every won game
    std::vector<std::string> notes;  // one line per stalemate and per failure

    void Add(const GameResult& game);
    // Games, wins per faction, stalemates, turns min/median/max, failures.
    std::string Report() const;
};

}  // namespace veldoria::soak
