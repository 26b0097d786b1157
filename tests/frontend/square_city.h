// The point-to-city tests' island: city 17 a square of land (99..140 both
// ways) inside a white line, in the sea; no other city.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/city_map.h"
#include "platform/screen.h"

namespace veldoria::test {

inline CityMap SquareCityMap() {
    std::vector<std::uint8_t> px(kScreenWidth * kScreenHeight, 9);
    for (int y = 99; y <= 140; ++y) {
        for (int x = 99; x <= 140; ++x) {
            const bool line = x == 99 || y == 99 || x == 140 || y == 140;
            px[static_cast<std::size_t>(y) * kScreenWidth + x] = line ? 15 : 2;
        }
    }
    std::vector<CityPlace> places(17, CityPlace{-1, -1});
    places[16] = {120, 120, 0, 0, -1, -1};  // city 17, alone on its square
    return CityMap(px, places);
}

}  // namespace veldoria::test
