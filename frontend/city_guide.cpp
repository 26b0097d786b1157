/*
 * Turns the neighbour lists and city outlines of a guide into dashed pixels, as a list or as a
 * transparent picture, and puts off making the guide until it is first asked for.
 */
#include "frontend/city_guide.h"

namespace veldoria {

std::vector<OutlinePixel> NeighbourOutlines(const CityGuide& guide, int city) {
    std::vector<OutlinePixel> pixels;
    if (city <= 0 || static_cast<std::size_t>(city) >= guide.neighbours.size()) return pixels;
    for (int n : guide.neighbours[static_cast<std::size_t>(city)]) {
        for (const auto& [x, y] : guide.map.Outline(n)) {
            // The diagonal sum picks the dash: 0 to 2 is yellow, 3 to 5 black, 6 to 8 yellow
            // again.
            pixels.push_back({x, y, ((x + y) / 3) % 2 == 0});
        }
    }
    return pixels;
}

// A guide without cities is returned but not kept, so the next call makes another in the same
// place, and references handed out earlier then show the new one.
const CityGuide& LazyGuide::get() {
    if (!kept_ && make_) {
        guide_ = make_();
        kept_ = guide_.map.cities() > 0;
    }
    return guide_;
}

std::vector<std::uint8_t> NeighbourOutlineRgba(const CityGuide& guide, int city) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4, 0);
    for (const OutlinePixel& p : NeighbourOutlines(guide, city)) {
        const std::uint32_t rgb = p.yellow ? kOutlineYellow : kOutlineBlack;
        std::uint8_t* px =
            &rgba[(static_cast<std::size_t>(p.y) * kScreenWidth + static_cast<std::size_t>(p.x)) *
                  4];
        px[0] = static_cast<std::uint8_t>(rgb >> 16);
        px[1] = static_cast<std::uint8_t>(rgb >> 8);
        px[2] = static_cast<std::uint8_t>(rgb);
        px[3] = 255;
    }
    return rgba;
}

}  // namespace veldoria
