// The new-game set-up and the pieces of it that tests drive on their own: the
// random permutation, the production centres, the deal and the choice of who
// plays first.
#pragma once

#include <array>
#include <vector>

#include "game/game.h"

namespace veldoria {

// One row of the level table: the key typed, Level, and how many cities the
// Olympians are dealt (0: no quota, every owner is drawn).
struct LevelChoice {
    char key;
    int level;
    int humanStartCities;
};
inline constexpr std::array<LevelChoice, 8> LevelTable = {{{'1', 1, 17},
                                                           {'2', 2, 15},
                                                           {'3', 3, 13},
                                                           {'4', 4, 11},
                                                           {'5', 5, 9},
                                                           {'6', 6, 7},
                                                           {'7', 7, 5},
                                                           {'?', 8, 0}}};

// A random order of 1..n in entries 1..n (entry 0 unused): reseeded from the
// timer, then every place i is exchanged with a partner drawn from the whole
// range 1..n, i itself included.
std::vector<int> NUMBERS(Input& input, int n);

// 3 to 5 production centres: the first entries of a fresh permutation.
void ChooseProductionCentres(Game& game);

// Deal the 43 cities in a fresh random order: each gets an owner (the first
// HumanStartCities go to the Olympians; past the quota an Olympian draw is
// repeated), its colour, its labels and 1 to StartArmies armies.
void DealCities(Game& game);

// The draw of who plays first: "PRESS ANY KEY", 8 to 19 clicking steps in
// the faction panel, then the winner's two lines.  Sets CurrentFaction and
// leaves TurnCounter at 0 so the turn cycle does not advance it.
void ChooseFirstPlayer(Game& game);

}  // namespace veldoria
