// The three picture files the game reads, drawn and PCX-coded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mapgen/canvas.h"
#include "tools/mapgen/island_map.h"

namespace veldoria::mapart {

// The title picture ("VELDOR1.OVL"): the name, the island, and a light blue
// ribbon where the start-up writes " Version 2.0 ".
Canvas DrawTitle();
// The farewell picture ("VELDOR3.OVL") shown when the player quits.
Canvas DrawFarewell();

struct Picture {
    std::string name;
    std::vector<std::uint8_t> file;
};
// VELDOR1.OVL, VELDOR2.OVL and VELDOR3.OVL, in this order, as PCX files.
std::vector<Picture> AllPictures();

}  // namespace veldoria::mapart
