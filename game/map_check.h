// What the rules need of an island map picture before the game can keep its
// owners in it: each city's area sealed by white outlines and holding its
// fixed points and labels, the two colour-11 areas, the faction panel on
// white.  Start-up refuses a map that breaks any of them; tools/mapcheck
// runs the same check and adds the checks of the map's looks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/island.h"

namespace veldoria::mapcheck {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;

// One broken requirement: the city concerned (0 for none) and the pixel.
struct Failure {
    int city;
    int x, y;
    std::string what;
};
std::string Describe(const Failure& failure);

// Which city's area each pixel lies in (0 for none), as the game's fill
// with border 15 from the owner point finds it.  Areas that run into each
// other are one area, which belongs to the lower city.  Each area that
// reaches the screen's edge or the watcher's quit hint is reported.
std::vector<std::uint8_t> FillCityAreas(std::span<const std::uint8_t> pixels,
                                        std::vector<Failure>& failures);

// What the rules check found: every failure, which city's area each pixel
// lies in, and the pixels of the two colour-11 areas (1 the turn marker, 2
// the message area's, 0 neither).
struct RulesReport {
    std::vector<Failure> failures;
    std::vector<std::uint8_t> area;
    std::vector<std::uint8_t> marked;
};

// Every requirement of the rules, checked on a picture of 640 x 350 colour
// numbers.
RulesReport CheckMapRules(std::span<const std::uint8_t> pixels);

// True when the picture meets every requirement of the rules.
bool MapMeetsRules(std::span<const std::uint8_t> pixels);

}  // namespace veldoria::mapcheck
