// The three rules by which a computer faction chooses the one city that gets
// the rest of its reinforcements.  They only read the map; the caller adds
// the armies, and only to a city that is its own.
#include <vector>

#include "computer/computer.h"
#include "computer/tables.h"
#include "game/map.h"

namespace veldoria {

namespace {

bool RowHasForeign(const Game& game, const NeighbourRow& row, int colour) {
    for (int n : row)
        if (n != 0 && OwnerColour(game, n) != colour) return true;
    return false;
}

}  // namespace

bool IsFrontCity(const Game& game, int city, int colour) {
    if (city < 1 || city > kCities) return false;
    return RowHasForeign(game, NeighbourTable[city], colour);
}

int ChooseNearlyHeldTarget(const Game& game, int colour, int region) {
    int k = 0;
    if (region < 1 || region > kRegions) return k;
    for (int m = Regions[region].first; m <= Regions[region].last; ++m)
        if (RowHasForeign(game, ReducedNeighbourTable[m], colour)) k = m;
    return k;
}

RegionFront ChooseBestRegionFront(const Game& game, int colour) {
    double best = 0;
    int chosen = 0;
    for (int r = 1; r <= kRegions; ++r) {
        int own = 0, other = 0;
        for (int c = Regions[r].first; c <= Regions[r].last; ++c)
            ++(OwnerColour(game, c) == colour ? own : other);
        if (own < 1 || other < 1) continue;
        const double ratio = static_cast<double>(own) / other;
        if (ratio > best) {
            chosen = r;
            best = ratio;
        }
    }
    RegionFront front;
    if (chosen == 0) return front;
    front.found = true;
    int most = 0;
    for (int m = Regions[chosen].first; m <= Regions[chosen].last; ++m) {
        if (OwnerColour(game, m) == colour && IsFrontCity(game, m, colour) &&
            game.state.Armies[m] > most) {
            front.city = m;
            most = game.state.Armies[m];
        }
    }
    return front;
}

int ChooseRandomBorderCity(Game& game, PlacementContext& placement) {
    const int colour = placement.colour;
    for (;;) {
        std::vector<int> own;
        for (int c = 1; c <= kCities; ++c)
            if (OwnerColour(game, c) == colour) own.push_back(c);
        game.input.RESEED();
        if (own.empty()) {
            game.input.RND();  // the draw is made even over an empty list
            return 0;
        }
        const int m = own[game.input.RandomBelow(static_cast<int>(own.size()))];
        const BorderList& border = RegionBorderCities[RegionOf(m)];
        game.input.RESEED();
        const int k = border.cities[game.input.RandomBelow(border.count)];
        if (IsFrontCity(game, k, colour)) return k;
        if (++placement.BorderRetries < 20) continue;
        placement.BorderRetries = 0;
        return k;
    }
}

}  // namespace veldoria
