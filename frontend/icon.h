// The game's icon, drawn in the game's own colours: the island on a light
// blue sea, split among the four factions' colours with white borders, as
// pixel art on a 32 x 32 grid.  The window uses it, and the install writes it
// as PNG files of several sizes.
#pragma once

#include <cstdint>
#include <vector>

namespace veldoria::desktop {

// size x size pixels of 0xAARRGGBB, row by row; each grid cell becomes a
// block of size / 32 pixels (sizes that are not multiples of 32 sample the
// grid).  The corners outside the rounded square are transparent.
std::vector<std::uint32_t> DrawIcon(int size);

}  // namespace veldoria::desktop
