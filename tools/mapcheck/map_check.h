// The checks an island map picture must pass before the game can keep its
// owners in it: sealed white-outlined city areas that hold their labels,
// borders that match the neighbour table, sea lanes where neighbours cannot
// touch, the two colour-11 areas, the faction panel and a sea that belongs
// to nobody.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/island.h"

namespace veldoria::mapcheck {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;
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
    std::vector<int> area;
    // contact[a][b]: pixels of a's area that face b's area across white.
    PairTable contact{};
    // gap[a][b]: the smallest distance seen between the two areas, up to
    // kMinGap; kMinGap when they are further apart.
    PairTable gap{};
};

// The areas of all 43 cities in a 640 x 350 picture of colour numbers.
AreaMap MapAreas(std::span<const std::uint8_t> pixels);

// The pixels a fill from (x, y) with the given border colour reaches, as a
// mask; empty when (x, y) is off the picture or has the border colour.
std::vector<bool> FillMask(std::span<const std::uint8_t> pixels, int x, int y, int border);

// One broken requirement: the city concerned (0 for none) and the pixel.
struct Failure {
    int city;
    int x, y;
    std::string what;
};
std::string Describe(const Failure& failure);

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
