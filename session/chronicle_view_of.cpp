// The chronicle's view on the game's own island map.
#include "session/chronicle_view_of.h"

#include <memory>
#include <vector>

#include "game/island.h"
#include "game/map.h"
#include "platform/pcx.h"
#include "session/guide.h"

namespace veldoria {

namespace {

// The view's regions are the rules' regions.
constexpr bool SameRegions() {
    for (int r = 1; r <= kRegions; ++r)
        if (RegionStart[r] != Regions[r].first || RegionStart[r + 1] != Regions[r].last + 1)
            return false;
    return true;
}
static_assert(SameRegions());

// The map's panels the game draws its own boxes in: the message area's box
// and the faction panel with the region bonus key, each with its frame.
// The view draws the key again, legible, under the map.
constexpr ViewBox kMessageBox{kMessageX1 - 5, kMessageY1 - 14, kMessageX2 - kMessageX1 + 12,
                              kMessageY2 - kMessageY1 + 21};
constexpr ViewBox kFactionBox{kPanelCountX - 10, kPanelRowY[1] - 8, 160, 99};

}  // namespace

ChronicleView ChronicleViewOf(const Game& game) {
    if (game.islandMap.empty()) return ChronicleView();
    auto screen = std::make_unique<Screen>();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(game.islandMap.data());
    if (DrawPcx({bytes, game.islandMap.size()}, *screen, 0, 0) != 0) return ChronicleView();
    const std::vector<std::uint8_t> map(screen->pixels.begin(), screen->pixels.end());
    const std::vector<CityPlace> places = CityPlaces();
    const ViewBox panels[] = {kMessageBox, kFactionBox};
    ChronicleView view(map, CityMap(map, places), places, panels);
    std::vector<ChronicleView::RegionKey> key;
    for (int r = 1; r <= kRegions; ++r) key.push_back({RegionColour[r], Regions[r].bonus});
    view.SetRegionKey(key);
    return view;
}

}  // namespace veldoria
