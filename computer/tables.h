// The fixed tables the computer factions plan with: where region dividends
// go, the thinned neighbour table used to finish a nearly held region, the
// order in which an attacker looks at its neighbours, and the interior and
// destination tables of the movement phase.  Indexed by city or region from
// 1 like the island data; index 0 is never used.
#pragma once

#include <array>

#include "game/island.h"

namespace veldoria {

// The border cities of one region, in the order dividends are paid and the
// random rule maps its draws.
struct BorderList {
    int count;
    std::array<int, 4> cities;
};

// For each region, its cities that touch another region, in fixed order.
// The region dividend is one army for each of them.
inline constexpr std::array<BorderList, kRegions + 1> RegionBorderCities = {{
    {0, {}},
    {2, {2, 3}},
    {3, {4, 5, 7}},
    {2, {9, 10}},
    {3, {14, 12, 19}},
    {3, {20, 22, 24}},
    {2, {27, 30}},
    {4, {32, 31, 36, 34}},
    {3, {40, 37, 43}},
}};

// Armies taken from the reinforcements for a region held whole.
constexpr int RegionDividend(int region) {
    return RegionBorderCities[region].count;
}

// The neighbour table with 19 links left out, each in one direction only, so
// 9 still lists 7 but 7 no longer lists 9.  Used only to decide which city
// is reinforced to finish a nearly held region.
inline constexpr std::array<NeighbourRow, kCities + 1> ReducedNeighbourTable = {{
    {},
    {2, 3},                    // 1
    {1, 3},                    // 2
    {1, 2},                    // 3
    {5, 6},                    // 4
    {4, 6, 7},                 // 5
    {4, 5, 7},                 // 6
    {5, 6},                    // 7
    {9, 10, 11},               // 8
    {7, 8, 10},                // 9
    {8, 9, 11},                // 10
    {8, 10},                   // 11
    {13, 16, 18},              // 12
    {12, 14, 15, 16},          // 13
    {13, 15},                  // 14
    {13, 14, 16, 17},          // 15
    {12, 13, 15, 17, 18},      // 16
    {15, 16, 18},              // 17
    {12, 16, 17, 19},          // 18
    {18},                      // 19
    {19, 21, 23},              // 20
    {20, 22, 23},              // 21
    {21, 23, 24},              // 22
    {20, 21, 22, 24, 25, 26},  // 23
    {22, 23, 25, 27},          // 24
    {23, 24, 26},              // 25
    {23, 25},                  // 26
    {28, 29},                  // 27
    {27, 29},                  // 28
    {27, 28, 30},              // 29
    {29, 31},                  // 30
    {30, 32, 33},              // 31
    {31, 33},                  // 32
    {31, 32, 34, 35, 36},      // 33
    {33, 35},                  // 34
    {33, 34, 36},              // 35
    {31, 33, 35},              // 36
    {36, 38, 39},              // 37
    {37, 39, 42, 43},          // 38
    {37, 38, 40, 41, 42},      // 39
    {39, 41},                  // 40
    {39, 40, 42},              // 41
    {38, 39, 41, 43},          // 42
    {38, 42},                  // 43
}};

// The order in which an attacker looks at its neighbours.  It decides which
// of two equally weak targets is attacked and which of two equally strong
// neighbours sets the garrison.
inline constexpr std::array<NeighbourRow, kCities + 1> AttackOrder = {{
    {},
    {2, 3},                    // 1
    {1, 3, 43},                // 2
    {1, 2, 4},                 // 3
    {6, 3, 5},                 // 4
    {7, 6, 4, 14, 40},         // 5
    {5, 4, 7},                 // 6
    {6, 5, 9},                 // 7
    {9, 10, 11},               // 8
    {8, 10, 7},                // 9
    {9, 11, 8, 12},            // 10
    {8, 10},                   // 11
    {13, 16, 18, 10},          // 12
    {14, 15, 16, 12},          // 13
    {15, 13, 5},               // 14
    {17, 16, 13, 14},          // 15
    {13, 12, 18, 15, 17},      // 16
    {18, 15, 16},              // 17
    {12, 16, 17, 19},          // 18
    {18, 20},                  // 19
    {21, 23, 19},              // 20
    {22, 23, 20},              // 21
    {24, 21, 23, 32},          // 22
    {22, 21, 20, 26, 25, 24},  // 23
    {22, 25, 23, 27},          // 24
    {24, 23, 26},              // 25
    {23, 25},                  // 26
    {29, 28, 24},              // 27
    {27, 29},                  // 28
    {27, 28, 30},              // 29
    {29, 31},                  // 30
    {36, 33, 32, 30},          // 31
    {22, 33, 31},              // 32
    {31, 32, 36, 35, 34},      // 33
    {33, 35, 40},              // 34
    {33, 36, 34},              // 35
    {31, 33, 35, 37},          // 36
    {36, 38, 39},              // 37
    {37, 39, 42, 43},          // 38
    {37, 38, 42, 41, 40},      // 39
    {39, 41, 5, 34},           // 40
    {40, 39, 42},              // 41
    {43, 38, 39, 41},          // 42
    {38, 42, 2},               // 43
}};

// Movement: for each inner city, the cities whose owners decide whether it
// is safe to empty.  City 8 has no entry and so always counts as safe.
inline constexpr std::array<NeighbourRow, kCities + 1> InteriorTable = [] {
    std::array<NeighbourRow, kCities + 1> t{};
    t[1] = {2, 3};
    t[6] = {5, 4, 7};
    t[11] = {8, 10};
    t[13] = {14, 15, 16, 12};
    t[15] = {17, 16, 13, 14};
    t[16] = {13, 12, 18, 15, 17};
    t[17] = {18, 15, 16};
    t[18] = {12, 16, 17, 19};
    t[21] = {22, 23, 20};
    t[23] = {22, 21, 20, 26, 25, 24};
    t[25] = {24, 23, 26};
    t[26] = {23, 25};
    t[28] = {27, 29};
    t[29] = {27, 28, 30};
    t[33] = {31, 32, 36, 35, 34};
    t[35] = {33, 36, 34};
    t[38] = {37, 39, 42, 43};
    t[39] = {37, 38, 42, 41, 40};
    t[41] = {40, 39, 42};
    t[42] = {43, 38, 39, 41};
    return t;
}();

// Movement: where a source sends its armies, by the draw d = 1, 2, 3.
// 0 for city 8, which sends nowhere, and for every city that is no source.
inline constexpr std::array<std::array<int, 3>, kCities + 1> DestinationTable = [] {
    std::array<std::array<int, 3>, kCities + 1> t{};
    t[1] = {2, 3, 3};
    t[6] = {5, 4, 7};
    t[11] = {10, 10, 10};
    t[13] = {14, 12, 12};
    t[15] = {14, 14, 14};
    t[16] = {12, 12, 12};
    t[17] = {15, 15, 15};
    t[18] = {19, 19, 19};
    t[21] = {22, 20, 20};
    t[23] = {20, 24, 22};
    t[25] = {24, 24, 24};
    t[26] = {23, 23, 23};
    t[28] = {27, 27, 27};
    t[29] = {30, 27, 27};
    t[33] = {32, 31, 36};
    t[35] = {36, 34, 34};
    t[38] = {37, 43, 43};
    t[39] = {37, 40, 40};
    t[41] = {40, 40, 40};
    t[42] = {43, 43, 43};
    return t;
}();

namespace computer_checks {

constexpr int RowLength(const NeighbourRow& row) {
    int n = 0;
    for (int c : row) n += c != 0;
    return n;
}

constexpr bool RowHas(const NeighbourRow& row, int city) {
    for (int c : row)
        if (c != 0 && c == city) return true;
    return false;
}

constexpr bool IsInnerCity(int city) {
    for (int c : InnerCities)
        if (c == city) return true;
    return false;
}

// Each border list holds exactly the region's cities with a neighbour
// elsewhere, each once.
constexpr bool BorderListsExact() {
    for (int r = 1; r <= kRegions; ++r) {
        int expected = 0;
        for (int c = Regions[r].first; c <= Regions[r].last; ++c) {
            bool border = false;
            for (int n : NeighbourTable[c]) border = border || (n != 0 && RegionOf(n) != r);
            if (!border) continue;
            ++expected;
            int seen = 0;
            for (int i = 0; i < RegionBorderCities[r].count; ++i)
                seen += RegionBorderCities[r].cities[i] == c;
            if (seen != 1) return false;
        }
        if (expected != RegionBorderCities[r].count) return false;
    }
    return true;
}

// A dividend never takes more than the region's own bonus.
constexpr bool DividendsWithinBonus() {
    for (int r = 1; r <= kRegions; ++r)
        if (RegionDividend(r) > Regions[r].bonus) return false;
    return true;
}

// Every reduced row keeps only real neighbours; 17 rows lose 19 links.
constexpr bool ReducedRowsAreThinnedNeighbours() {
    int rows = 0, links = 0;
    for (int a = 1; a <= kCities; ++a) {
        for (int n : ReducedNeighbourTable[a])
            if (n != 0 && !AreNeighbours(a, n)) return false;
        const int lost = RowLength(NeighbourTable[a]) - RowLength(ReducedNeighbourTable[a]);
        rows += lost > 0;
        links += lost;
    }
    return rows == 17 && links == 19;
}

constexpr bool SamePermutation(const NeighbourRow& a, const NeighbourRow& b) {
    if (RowLength(a) != RowLength(b)) return false;
    for (int n : a)
        if (n != 0 && !RowHas(b, n)) return false;
    return true;
}

constexpr bool AttackOrderIsNeighbourTable() {
    for (int a = 1; a <= kCities; ++a)
        if (!SamePermutation(AttackOrder[a], NeighbourTable[a])) return false;
    return true;
}

// Inner cities test exactly their neighbours, except city 8, which tests
// none; no other city has an entry.
constexpr bool InteriorRowsAreNeighbours() {
    for (int a = 1; a <= kCities; ++a) {
        if (a == 8 || !IsInnerCity(a)) {
            if (RowLength(InteriorTable[a]) != 0) return false;
        } else if (!SamePermutation(InteriorTable[a], NeighbourTable[a])) {
            return false;
        }
    }
    return true;
}

// A destination is one of the source's tested neighbours, so a safe source
// always sends to its own city.
constexpr bool DestinationsAreTested() {
    for (int a = 1; a <= kCities; ++a)
        for (int d : DestinationTable[a]) {
            const bool source = a != 8 && IsInnerCity(a);
            if (source ? !RowHas(InteriorTable[a], d) : d != 0) return false;
        }
    return true;
}

}  // namespace computer_checks

static_assert(computer_checks::BorderListsExact(), "border lists are the cross-region cities");
static_assert(computer_checks::DividendsWithinBonus(), "a dividend never exceeds the bonus");
static_assert(computer_checks::ReducedRowsAreThinnedNeighbours(),
              "the reduced table is the neighbour table less 19 links");
static_assert(computer_checks::AttackOrderIsNeighbourTable(),
              "the attack order lists each city's neighbours once each");
static_assert(computer_checks::InteriorRowsAreNeighbours(),
              "inner cities test their neighbours, city 8 none");
static_assert(computer_checks::DestinationsAreTested(), "destinations are tested neighbours");

}  // namespace veldoria
