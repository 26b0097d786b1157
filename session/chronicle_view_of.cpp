// The chronicle's view on the game's own island map.
#include "session/chronicle_view_of.h"

#include <memory>
#include <vector>

#include "platform/pcx.h"
#include "session/guide.h"

namespace veldoria {

ChronicleView ChronicleViewOf(const Game& game) {
    if (game.islandMap.empty()) return ChronicleView();
    auto screen = std::make_unique<Screen>();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(game.islandMap.data());
    if (DrawPcx({bytes, game.islandMap.size()}, *screen, 0, 0) != 0) return ChronicleView();
    const std::vector<std::uint8_t> map(screen->pixels.begin(), screen->pixels.end());
    return ChronicleView(map, CityMap(map, CityPlaces()));
}

}  // namespace veldoria
