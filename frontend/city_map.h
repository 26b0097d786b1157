// Which city lies under a point of the picture, worked out from the island
// map as loaded: each city's area is what a flood fill from its owner point
// reaches without crossing a white line, so a player's own map works as
// well as the one that comes with the game.  Its labels belong to it too,
// white letters and all.  White lines, the sea and anything else belong to
// no city.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace veldoria {

// Where one city is on the map: its owner point and the box its two labels
// may fill (corners included).
struct CityPlace {
    int ownerX = 0, ownerY = 0;
    int labelX1 = 0, labelY1 = 0, labelX2 = -1, labelY2 = -1;
};

class CityMap {
  public:
    // No cities at all: every point is no city's.
    CityMap();
    // The map picture (colour numbers, 640 x 350) and the cities' places:
    // places[0] is city 1.  A point that two cities' areas share (a map
    // whose white lines leave a gap) belongs to neither.
    CityMap(std::span<const std::uint8_t> pixels, std::span<const CityPlace> places);

    // The city under (x, y), 0 for none (or a point off the picture).
    int CityAt(int x, int y) const;
    // The pixels of the city's area within two steps of another area or a
    // line: its outline, two pixels wide, for showing the city without
    // touching the game's screen.
    const std::vector<std::pair<int, int>>& Outline(int city) const;
    int cities() const { return static_cast<int>(outlines_.size()); }

  private:
    // Flood the area of one city from its owner point: each pixel reached is
    // marked with stamp in seen (a stamp of its own for each flood, so seen
    // is never cleared) and listed in area.
    static void FloodArea(std::span<const std::uint8_t> pixels, int x, int y, std::uint8_t stamp,
                          std::vector<std::uint8_t>& seen, std::vector<std::size_t>& area);

    std::vector<std::uint8_t> city_;  // per pixel: the city, 0 none
    std::vector<std::vector<std::pair<int, int>>> outlines_;
    std::vector<std::pair<int, int>> none_;
};

}  // namespace veldoria
