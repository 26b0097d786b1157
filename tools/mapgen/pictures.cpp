/*
 * Collects the title, island map and farewell canvases, each drawn afresh and PCX-coded under its
 * file name.
 */
#include "tools/mapgen/pictures.h"

#include "platform/pcx.h"

namespace veldoria::mapart {

std::vector<Picture> AllPictures() {
    return {{"VELDOR1.OVL", EncodePcx(DrawTitle().pixels)},
            {"VELDOR2.OVL", EncodePcx(DrawIslandMap().pixels)},
            {"VELDOR3.OVL", EncodePcx(DrawFarewell().pixels)}};
}

}  // namespace veldoria::mapart
