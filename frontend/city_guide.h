// What a host needs to know of the cities to offer a pointer: where each
// city is on the map, who borders whom, and a line about a city.  The
// program fills it in from the game; the hosts only read it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/city_map.h"

namespace veldoria {

struct CityGuide {
    CityMap map;
    std::vector<std::vector<int>> neighbours;  // [city]: its neighbours; [0] unused
    // A line about the city for the player (its number, owner, armies,
    // region, production centre), or empty while there is nothing to tell.
    std::function<std::string(int city)> describe;
};

// One pixel of the outline drawn round the neighbours of the city under the
// pointer: dashes of bright yellow and black, unlike any line or rim of the
// map, so they show on every owner's colour.
struct OutlinePixel {
    int x = 0, y = 0;
    bool yellow = false;
};
inline constexpr std::uint32_t kOutlineYellow = 0xFFFF00;
inline constexpr std::uint32_t kOutlineBlack = 0x000000;

// The outline pixels of every neighbour of city (none for 0 or a city the
// guide does not know).
std::vector<OutlinePixel> NeighbourOutlines(const CityGuide& guide, int city);
// The guide, made at its first use (working out the cities' areas would
// delay the first picture) and kept once it has the map's cities; until the
// game has checked its map, the guide made has none and is made again.
class LazyGuide {
  public:
    explicit LazyGuide(std::function<CityGuide()> make) : make_(std::move(make)) {}
    const CityGuide& get();

  private:
    std::function<CityGuide()> make_;
    CityGuide guide_;
    bool kept_ = false;
};

// The same outline as a picture to draw over the screen: 640 x 350 RGBA
// bytes, row by row, transparent but for the outline.
std::vector<std::uint8_t> NeighbourOutlineRgba(const CityGuide& guide, int city);

}  // namespace veldoria
