#include "frontend/city_guide.h"

namespace veldoria {

std::vector<OutlinePixel> NeighbourOutlines(const CityGuide& guide, int city) {
    std::vector<OutlinePixel> pixels;
    if (city <= 0 || static_cast<std::size_t>(city) >= guide.neighbours.size()) return pixels;
    for (int n : guide.neighbours[static_cast<std::size_t>(city)]) {
        for (const auto& [x, y] : guide.map.Outline(n)) {
            pixels.push_back({x, y, ((x + y) / 3) % 2 == 0});
        }
    }
    return pixels;
}

}  // namespace veldoria
