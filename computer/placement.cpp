// A computer faction's placement: region dividends to the border cities of
// every region it holds whole, then everything left on one city chosen by
// one of three rules.  Nothing is remembered from one turn to the next.
#include <algorithm>

#include "computer/computer.h"
#include "computer/tables.h"
#include "game/map.h"

namespace veldoria {

namespace {

void AddArmies(Game& game, int city, int armies) {
    const int total = std::min(game.state.Armies[city] + armies, kMaxArmies);
    game.state.Armies[city] = static_cast<std::int16_t>(total);
}

void DrawArmies(Game& game, int city, int colour) {
    game.display.TEXTPIXEL(NumberText(game.state.Armies[city]), CityX[city], CityY[city] + 10, 15,
                           colour);
}

// Which regions the faction holds whole, and which all but one city of.
void SurveyRegions(const Game& game, PlacementContext& placement) {
    for (int r = 1; r <= kRegions; ++r) {
        int n = 0;
        for (int c = Regions[r].first; c <= Regions[r].last; ++c)
            n += OwnerColour(game, c) == placement.colour;
        if (n == Regions[r].size() - 1) {
            placement.RegionNearlyHeld[r] = 1;
            placement.AnyRegionNearlyHeld = 1;
        }
        if (n == Regions[r].size()) placement.RegionHeld[r] = 1;
    }
}

// One army to each border city of every region held whole, in region order
// and table order, taken from the reinforcements.  The labels only grow, so
// they are redrawn without a blank first.
void PayDividends(Game& game, const PlacementContext& placement) {
    for (int r = 1; r <= kRegions; ++r) {
        if (placement.RegionHeld[r] != 1) continue;
        game.state.Reinforcements =
            static_cast<std::int16_t>(game.state.Reinforcements - RegionDividend(r));
        const BorderList& border = RegionBorderCities[r];
        for (int i = 0; i < border.count; ++i) AddArmies(game, border.cities[i], 1);
        for (int i = 0; i < border.count; ++i) DrawArmies(game, border.cities[i], placement.colour);
    }
}

int LowestNearlyHeldRegion(const PlacementContext& placement) {
    for (int r = 1; r <= kRegions; ++r)
        if (placement.RegionNearlyHeld[r] == 1) return r;
    return 0;
}

}  // namespace

void ReinforceCity(Game& game, const PlacementContext& placement, int k) {
    if (k < 1 || k > kCities || OwnerColour(game, k) != placement.colour) return;
    AddArmies(game, k, game.state.Reinforcements);
    game.display.TEXTPIXEL("    ", CityX[k], CityY[k] + 10, 15, placement.colour);
    DrawArmies(game, k, placement.colour);
}

void PlaceComputerArmies(Game& game, int faction) {
    PlacementContext placement;
    placement.colour = FactionColour[faction];
    game.input.RESEED();
    const int s = game.input.RandomBelow(7) + 1;
    if (s != 3) {
        SurveyRegions(game, placement);
        PayDividends(game, placement);
    }
    const int f = game.input.RandomBelow(2) + 1;
    if (placement.AnyRegionNearlyHeld == 1 && f == 1) {
        const int region = LowestNearlyHeldRegion(placement);
        ReinforceCity(game, placement, ChooseNearlyHeldTarget(game, placement.colour, region));
        return;
    }
    if (game.state.Reinforcements == 0) return;
    const RegionFront front = ChooseBestRegionFront(game, placement.colour);
    if (front.found) {
        if (game.state.FastMode != 1) game.input.WAITSECONDS(1);
        ReinforceCity(game, placement, front.city);
        return;
    }
    ReinforceCity(game, placement, ChooseRandomBorderCity(game, placement));
}

}  // namespace veldoria
