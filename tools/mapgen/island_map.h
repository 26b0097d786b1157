// The island map picture ("VELDOR2.OVL"): Veldoria's coasts and sea, the 43
// city areas sealed by white outlines, the region rims, the sea lanes, the
// turn marker, the message area and the faction panel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/island.h"
#include "tools/mapgen/canvas.h"

namespace veldoria::mapart {

inline constexpr int kSeaColour = 9;
inline constexpr int kWaveColour = 11;
inline constexpr int kOutlineColour = 15;

// Where the land is and which city's land each pixel is (0 for the sea),
// before anything is drawn.
struct IslandLayout {
    std::vector<std::uint8_t> land;
    std::vector<std::uint8_t> cell;
};

// Seeds laid from one city's label box towards a neighbour's, so their cells
// meet where a third city would otherwise come between them.
struct Corridor {
    int a, b;
    Point from, to;
};

// Land (1) and sea (0): the coasts of the island.
std::vector<std::uint8_t> LandMask();

// The coasts and the city cells: every pixel of land goes to the city whose
// label box (or corridor) it is nearest to, measured over land.
IslandLayout LayOutIsland(const std::vector<Corridor>& corridors);

// The final layout the map is drawn from, with the corridors it needs.
IslandLayout PlanIsland();

// The whole island map picture.
Canvas DrawIslandMap();

}  // namespace veldoria::mapart
