// The checks an island map picture must pass: the rules' own (sealed
// white-outlined city areas that hold their labels, the two colour-11 areas,
// the faction panel; game/map_check.h, which start-up runs too) and those of
// the map's looks: borders that match the neighbour table, sea lanes where
// neighbours cannot touch, and a sea that belongs to nobody.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/island.h"
#include "game/map_check.h"

namespace veldoria::mapcheck {
// Sea lanes are drawn in this colour, dashed, on the sea.
inline constexpr int kLaneColour = 0;
// Two neighbours share an outline when at least this many pixels of one area
// face the other across a white line of one or two pixels.
inline constexpr int kMinContact = 4;
// Areas of cities that are not neighbours stay at least this far apart
// (steps in any of the eight directions), so they never seem to touch.
inline constexpr int kMinGap = 4;

using PairTable = std::array<std::array<int, kCities + 1>, kCities + 1>;

// Which city's area each pixel lies in, as the game's fill with border 15
// from the owner point finds it (0 for none), and how the areas meet.
struct AreaMap {
    std::vector<std::uint8_t> area;
    // contact[a][b]: pixels of a's area that face b's area across white.
    PairTable contact{};
    // gap[a][b]: the smallest distance seen between the two areas, up to
    // kMinGap; kMinGap when they are further apart.
    PairTable gap{};
};

// The areas of all 43 cities in a 640 x 350 picture of colour numbers.
AreaMap MapAreas(std::span<const std::uint8_t> pixels);

// What the check found: every failure, and the neighbouring pairs whose
// areas do not touch and are joined by a drawn sea lane instead.
struct MapReport {
    std::vector<Failure> failures;
    std::vector<std::array<int, 2>> laneLinks;
};

// Every requirement the game has of its island map, checked on a picture of
// 640 x 350 colour numbers.
MapReport CheckIslandMap(std::span<const std::uint8_t> pixels);

}  // namespace veldoria::mapcheck
