// The island's fixed numbers, said once for everything that needs them: 43
// cities in 8 regions, the most armies a city holds, and the four factions
// with their names and map colours.  The rules' table of the island
// (game/island.h) is built on these, and the record of a game (chronicle)
// and its view are sized and coloured by them.  Every table is indexed from
// 1; index 0 is nobody.
#pragma once

#include <array>

namespace veldoria {

inline constexpr int kCities = 43;
inline constexpr int kRegions = 8;
inline constexpr int kFactions = 4;
inline constexpr int kMaxArmies = 9999;
// The first city of each region 1..8 (cities of a region are numbered
// consecutively; entry 9 is one past the last city), for the record's view.
inline constexpr std::array<int, kRegions + 2> RegionStart = {0, 1, 4, 8, 12, 20, 27, 31, 37, 44};

// Factions 1..4: Olympians (the player), Calydonians, Argonauts, Titans,
// with their colours on the map.
inline constexpr std::array<int, kFactions + 1> FactionColour = {0, 1, 8, 4, 2};
inline constexpr std::array<const char*, kFactions + 1> FactionName = {
    "", "Olympians", "Calydonians", "Argonauts", "Titans"};

}  // namespace veldoria
