#include "session/guide.h"

#include <array>
#include <memory>
#include <string>

#include "game/map.h"
#include "platform/pcx.h"

namespace veldoria {

namespace {

// The sixteen colours as a player would name them.
constexpr std::array<const char*, 16> kColourNames = {
    "black",     "blue",       "green",     "teal",       "red",         "purple",
    "brown",     "light grey", "dark grey", "light blue", "light green", "light cyan",
    "light red", "pink",       "yellow",    "white"};

}  // namespace

std::vector<CityPlace> CityPlaces() {
    std::vector<CityPlace> places;
    for (int c = 1; c <= kCities; ++c) {
        places.push_back({CityX[c] - 1, CityY[c] - 1, CityX[c], CityY[c], CityX[c] + 4 * 8 - 1,
                          CityY[c] + 10 + 8 - 1});
    }
    return places;
}

CityGuide GuideTo(const Game& game) {
    CityGuide guide;
    if (!game.islandMap.empty()) {
        auto map = std::make_unique<Screen>();
        const auto* data = reinterpret_cast<const std::uint8_t*>(game.islandMap.data());
        if (DrawPcx({data, game.islandMap.size()}, *map, 0, 0) == 0) {
            guide.map = CityMap(map->pixels, CityPlaces());
        }
    }
    guide.neighbours.resize(kCities + 1);
    for (int c = 1; c <= kCities; ++c) {
        for (int n : NeighbourTable[c]) {
            if (n != 0) guide.neighbours[c].push_back(n);
        }
    }
    guide.describe = [&game](int c) {
        // Only once the cities are dealt (or loaded) and on the screen: the
        // production centres are drawn just before the deal.
        if (!game.display.screen().graphics || game.state.ProductionCentreCount == 0)
            return std::string();
        std::string text = "city " + std::to_string(c);
        const int faction = FactionOfColour(OwnerColour(game, c));
        text += std::string(": ") + (faction != 0 ? FactionName[faction] : "nobody's");
        const int armies = game.state.Armies[c];
        text += ", " + std::to_string(armies) + (armies == 1 ? " army" : " armies");
        const int region = RegionOf(c);
        // The region as the map shows it: by the colour of its rim and of its
        // box in the legend.
        text += std::string(", ") + kColourNames[RegionColour[region]] + " region (+" +
                std::to_string(Regions[region].bonus) + " held whole)";
        if (IsProductionCentre(game.state, c)) text += ", production centre";
        return text;
    };
    return guide;
}

}  // namespace veldoria
