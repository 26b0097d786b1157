// The fixed island of Veldoria: 43 cities in 8 regions (the numbers and the
// factions' colours in platform/island_numbers.h), their map points and who
// borders whom.  Every table is indexed from 1;
// index 0 is never a city.
#pragma once

#include <array>
#include <cstdint>

#include "platform/island_numbers.h"

namespace veldoria {

// Map point of each city: its city label's top-left corner.  The owner point is
// one pixel up and to the left, the army label 10 pixels below.
inline constexpr std::array<int, kCities + 1> CityX = {
    0,   50,  96,  49,  47,  104, 57,  66,  25,  88,  68,  19,  155, 152, 163,
    211, 206, 258, 267, 342, 395, 378, 434, 444, 496, 535, 481, 541, 577, 513,
    464, 376, 401, 352, 282, 303, 329, 265, 230, 212, 185, 165, 171, 171};
inline constexpr std::array<int, kCities + 1> CityY = {
    0,   39,  52,  68,  133, 143, 167, 204, 248, 246, 274, 296, 299, 255, 211,
    231, 273, 239, 294, 317, 265, 228, 207, 249, 248, 307, 309, 189, 159, 150,
    135, 115, 168, 157, 179, 140, 113, 96,  62,  101, 136, 103, 68,  27};

// Each city's neighbours in ascending order, ended by 0.  At most six.
using NeighbourRow = std::array<int, 7>;
inline constexpr std::array<NeighbourRow, kCities + 1> NeighbourTable = {{
    {},
    {2, 3},                    // 1
    {1, 3, 43},                // 2
    {1, 2, 4},                 // 3
    {3, 5, 6},                 // 4
    {4, 6, 7, 14, 40},         // 5
    {4, 5, 7},                 // 6
    {5, 6, 9},                 // 7
    {9, 10, 11},               // 8
    {7, 8, 10},                // 9
    {8, 9, 11, 12},            // 10
    {8, 10},                   // 11
    {10, 13, 16, 18},          // 12
    {12, 14, 15, 16},          // 13
    {5, 13, 15},               // 14
    {13, 14, 16, 17},          // 15
    {12, 13, 15, 17, 18},      // 16
    {15, 16, 18},              // 17
    {12, 16, 17, 19},          // 18
    {18, 20},                  // 19
    {19, 21, 23},              // 20
    {20, 22, 23},              // 21
    {21, 23, 24, 32},          // 22
    {20, 21, 22, 24, 25, 26},  // 23
    {22, 23, 25, 27},          // 24
    {23, 24, 26},              // 25
    {23, 25},                  // 26
    {24, 28, 29},              // 27
    {27, 29},                  // 28
    {27, 28, 30},              // 29
    {29, 31},                  // 30
    {30, 32, 33, 36},          // 31
    {22, 31, 33},              // 32
    {31, 32, 34, 35, 36},      // 33
    {33, 35, 40},              // 34
    {33, 34, 36},              // 35
    {31, 33, 35, 37},          // 36
    {36, 38, 39},              // 37
    {37, 39, 42, 43},          // 38
    {37, 38, 40, 41, 42},      // 39
    {5, 34, 39, 41},           // 40
    {39, 40, 42},              // 41
    {38, 39, 41, 43},          // 42
    {2, 38, 42},               // 43
}};

// 1 when b is listed in the row of a; 0 for a == b and for any number that
// names no city, so a typed number is safe to test before anything else.
constexpr int AreNeighbours(int a, int b) {
    if (a < 1 || a > kCities) return 0;
    for (int n : NeighbourTable[a])
        if (n != 0 && n == b) return 1;
    return 0;
}

// The cities of a region are numbered consecutively.
struct Region {
    int first, last, bonus;
    constexpr int size() const { return last - first + 1; }
};
inline constexpr std::array<Region, kRegions + 1> Regions = {{
    {0, -1, 0},
    {1, 3, 2},
    {4, 7, 4},
    {8, 11, 3},
    {12, 19, 6},
    {20, 26, 5},
    {27, 30, 3},
    {31, 36, 5},
    {37, 43, 4},
}};

// Each region's colour on the island map: the rim along its coast, its box
// in the map's REGION BONUS legend and its cities' land before the deal.  No
// faction has one of these colours, so a region keeps it under every owner.
inline constexpr std::array<int, kRegions + 1> RegionColour = {0, 13, 14, 12, 6, 10, 5, 3, 7};

// Region of a city, 0 for a number that names no city.
constexpr int RegionOf(int city) {
    for (int r = 1; r <= kRegions; ++r)
        if (city >= Regions[r].first && city <= Regions[r].last) return r;
    return 0;
}

// The computer's movement looks for armies among these cities, in this order.
inline constexpr std::array<int, 21> InnerCities = {1,  6,  8,  11, 13, 16, 18, 15, 17, 21, 23,
                                                    26, 25, 28, 29, 33, 35, 39, 41, 42, 38};
// After a conquest from one of these cities the computer leaves a larger
// garrison behind.  Fixed data: 26 is listed, 34 is not.
inline constexpr std::array<int, 22> FrontierCities = {2,  3,  4,  5,  7,  9,  10, 12, 14, 19, 20,
                                                       22, 24, 26, 27, 30, 31, 32, 36, 37, 40, 43};

constexpr bool IsFrontierCity(int city) {
    for (int c : FrontierCities)
        if (c == city) return true;
    return false;
}

// Factions 1..4 and their colours: platform/island_numbers.h.
// The player's faction and its colour on the map (dark blue).
inline constexpr int kOlympians = 1;
inline constexpr int kOlympianColour = FactionColour[kOlympians];
// The deal draws 1..4 and turns the draw into a colour by this table.
inline constexpr std::array<int, kFactions + 1> DealColour = {0, 4, 8, 2, 1};

// Faction owning a map colour, 0 for a colour that belongs to nobody.
constexpr int FactionOfColour(int colour) {
    for (int f = 1; f <= kFactions; ++f)
        if (FactionColour[f] == colour) return f;
    return 0;
}

namespace island_checks {
constexpr int CountPairs() {
    int links = 0;
    for (int a = 1; a <= kCities; ++a)
        for (int n : NeighbourTable[a]) links += n != 0;
    return links / 2;
}
constexpr bool Symmetric() {
    for (int a = 1; a <= kCities; ++a)
        for (int n : NeighbourTable[a])
            if (n != 0 && (n == a || !AreNeighbours(n, a))) return false;
    return true;
}
constexpr bool TwoToSixNeighbours() {
    for (int a = 1; a <= kCities; ++a) {
        int count = 0;
        for (int n : NeighbourTable[a]) count += n != 0;
        if (count < 2 || count > 6) return false;
    }
    return true;
}
constexpr bool InnerCitiesStayHome() {
    for (int c : InnerCities)
        for (int n : NeighbourTable[c])
            if (n != 0 && RegionOf(n) != RegionOf(c)) return false;
    return true;
}
}  // namespace island_checks

static_assert(island_checks::Symmetric(), "every neighbour lists its neighbour back");
static_assert(island_checks::CountPairs() == 73, "the island has 73 neighbouring pairs");
static_assert(island_checks::TwoToSixNeighbours(), "every city has 2 to 6 neighbours");
static_assert(island_checks::InnerCitiesStayHome(), "inner cities border only their region");
static_assert(Regions[8].last == kCities);

}  // namespace veldoria
