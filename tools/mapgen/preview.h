// A look at the island map as the player sees it during a game: every city
// filled in an owner's colour and labelled, the faction panel filled in.
#pragma once

#include <string>

#include "tools/mapgen/canvas.h"

namespace veldoria::mapart {

// The map after a made-up deal, drawn with the game's own display services.
Canvas DealtPreview(const Canvas& map);
// The picture as a binary PPM file in the EGA colours.
std::string PpmFile(const Canvas& canvas);

}  // namespace veldoria::mapart
