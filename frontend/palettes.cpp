/*
 * Looks palettes up in the kPalettes table by exact, case-sensitive name, and joins their names in
 * table order: "ega, accessible".
 */
#include "frontend/palettes.h"

namespace veldoria {

std::optional<Palette> PaletteByName(std::string_view name) {
    for (const Palette& palette : kPalettes) {
        if (palette.name == name) return palette;
    }
    return std::nullopt;
}

std::string PaletteNames() {
    std::string names;
    for (const Palette& palette : kPalettes) {
        if (!names.empty()) names += ", ";
        names += palette.name;
    }
    return names;
}

}  // namespace veldoria
