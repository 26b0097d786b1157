/*
 * Numbers each pixel of the island picture with its city and answers lookups from that table. The
 * constructor's order matters: floods mark the areas, outlines are taken while shared pixels still
 * carry a mark of their own, those pixels are then cleared, and label boxes are written last.
 * CityAt and Outline just read the results, giving 0 or an empty list when out of range.
 */
#include "frontend/city_map.h"

#include <algorithm>

namespace veldoria {

namespace {

constexpr int kWhite = 15;
// Marks a pixel that more than one city's flood reached. The constructor takes at most 254 places,
// so no city's number can equal it.
constexpr std::uint8_t kShared = 255;

std::size_t At(int x, int y) {
    return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
}

bool OnScreen(int x, int y) {
    return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
}

}  // namespace

CityMap::CityMap() : city_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0) {}

void CityMap::FloodArea(std::span<const std::uint8_t> pixels, int x, int y, std::uint8_t stamp,
                        std::vector<std::uint8_t>& seen, std::vector<std::size_t>& area) {
    area.clear();
    if (!OnScreen(x, y) || pixels[At(x, y)] == kWhite) return;
    std::vector<std::pair<int, int>> stack{{x, y}};
    seen[At(x, y)] = stamp;
    while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        area.push_back(At(px, py));
        const std::pair<int, int> steps[] = {
            {px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& [nx, ny] : steps) {
            if (!OnScreen(nx, ny) || seen[At(nx, ny)] == stamp || pixels[At(nx, ny)] == kWhite) {
                continue;
            }
            // Stamped when pushed rather than when popped, so no pixel enters the stack twice.
            seen[At(nx, ny)] = stamp;
            stack.emplace_back(nx, ny);
        }
    }
}

CityMap::CityMap(std::span<const std::uint8_t> pixels, std::span<const CityPlace> places)
    : CityMap() {
    // Unfit input leaves the blank map set up by the default constructor, with cities() at 0.
    if (pixels.size() < city_.size() || places.size() > 254) return;
    std::vector<std::uint8_t> seen(city_.size(), 0);
    std::vector<std::size_t> area;
    for (std::size_t c = 0; c < places.size(); ++c) {
        const auto number = static_cast<std::uint8_t>(c + 1);
        FloodArea(pixels, places[c].ownerX, places[c].ownerY, number, seen, area);
        // A third flood over a shared pixel finds it nonzero and leaves it shared.
        for (const std::size_t i : area) city_[i] = city_[i] == 0 ? number : kShared;
    }
    outlines_.resize(places.size());
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const std::uint8_t c = city_[At(x, y)];
            if (c == 0 || c == kShared) continue;
            // Two pixels wide: the area's pixels within two steps of another.
            bool edge = false;
            for (int d = 1; d <= 2 && !edge; ++d) {
                // The border tests come first, so the lookups after them never step outside the
                // table.
                edge = x < d || y < d || x >= kScreenWidth - d || y >= kScreenHeight - d ||
                       city_[At(x - d, y)] != c || city_[At(x + d, y)] != c ||
                       city_[At(x, y - d)] != c || city_[At(x, y + d)] != c;
            }
            if (edge) outlines_[c - 1].emplace_back(x, y);
        }
    }
    for (std::uint8_t& c : city_) {
        if (c == kShared) c = 0;
    }
    // The labels over everything: a click on a city's number is a click on
    // the city, even where the label reaches over a line.
    for (std::size_t c = 0; c < places.size(); ++c) {
        const CityPlace& p = places[c];
        // A box reaching off the picture is cut to it, and the default box, with its far corner at
        // -1, covers nothing. Where boxes overlap, the later city wins.
        for (int y = std::max(p.labelY1, 0); y <= std::min(p.labelY2, kScreenHeight - 1); ++y) {
            for (int x = std::max(p.labelX1, 0); x <= std::min(p.labelX2, kScreenWidth - 1); ++x) {
                city_[At(x, y)] = static_cast<std::uint8_t>(c + 1);
            }
        }
    }
}

int CityMap::CityAt(int x, int y) const {
    if (!OnScreen(x, y)) return 0;
    return city_[At(x, y)];
}

const std::vector<std::pair<int, int>>& CityMap::Outline(int city) const {
    if (city < 1 || city > cities()) return none_;
    return outlines_[static_cast<std::size_t>(city) - 1];
}

}  // namespace veldoria
