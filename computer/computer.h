// The computer factions' turn, rule by rule: placement of the reinforcements
// and the choice of the reinforced city, the attack phase and the movement
// phase.  Every rule reads owners from the map (OwnerColour) and armies from
// Armies; the random draws are made by the phases, in their fixed order, and
// the decision rules that depend on them take the drawn numbers as arguments.
#pragma once

#include <array>

#include "game/game.h"

namespace veldoria {

// ---- Placement ----------------------------------------------------------

// The working state of one placement, all 0 when it starts.
struct PlacementContext {
    int colour = 0;  // the placing faction's colour
    std::array<int, kRegions + 1> RegionHeld{};
    std::array<int, kRegions + 1> RegionNearlyHeld{};
    int AnyRegionNearlyHeld = 0;
    int BorderRetries = 0;  // picks rejected by ChooseRandomBorderCity
};

// Place the current reinforcements (Reinforcements, lowered in place by the
// region dividends) of faction 2, 3 or 4: dividends to the border cities of
// every region held whole, then all that is left on one chosen city.
void PlaceComputerArmies(Game& game, int faction);
// Add Reinforcements to city k and redraw its army label, when k is the
// faction's own; otherwise (k = 0 included) place nothing at all.
void ReinforceCity(Game& game, const PlacementContext& placement, int k);

// A city whose NeighbourTable row lists a city of another colour than c.
bool IsFrontCity(const Game& game, int city, int colour);
// The highest-numbered city of the region with a foreign city in its
// ReducedNeighbourTable row, 0 for none.  Its own owner is not looked at.
int ChooseNearlyHeldTarget(const Game& game, int colour, int region);

// What ChooseBestRegionFront found: whether any region is partly the
// faction's, and the strongest own front city of the best one (0 for none).
struct RegionFront {
    bool found = false;
    int city = 0;
};
// The region with the best ratio of own to foreign cities (first on ties,
// wholly held and wholly foreign regions skipped), and in it the own front
// city with the most armies, the lowest-numbered on ties, never one with 0.
RegionFront ChooseBestRegionFront(const Game& game, int colour);
// A random border city of the region of a random own city, retried until it
// touches a foreign city; after 20 picks in one placement the 20th is taken.
// Draws after RESEED; counts its rejected picks in placement.BorderRetries.
int ChooseRandomBorderCity(Game& game, PlacementContext& placement);

// ---- Attacks ------------------------------------------------------------

// How an attacker sees its foreign neighbours, walked in AttackOrder: T the
// first with the fewest armies, S the last with the most, M = Armies(S).
struct AttackerView {
    bool hasForeign = false;
    int target = 0;     // T
    int strongest = 0;  // S
    int most = 0;       // M
};
AttackerView EvaluateAttacker(const Game& game, int attacker, int colour);

// Whether an attacker with a armies attacks a target with t under the drawn
// rule m (1..5) and slack q (1..4).  A city with fewer than 2 armies never
// attacks: it could not survive a lost round.
bool ComputerAttacks(int m, int q, int a, int t);

// Whether the battle goes on after a round: the attacker keeps at least
// e + 3 armies (e drawn 1 or 2) and at least twice the defender's.
bool BattleGoesOn(int e, int a, int t);
// Whether a round is followed by the two extra pauses, by the draw w (1, 2).
bool RoundPauses(int w, int a, int t);

// The armies that move into a conquered city and the garrison left behind.
struct Garrison {
    int conquered = 0;  // T gets
    int attacker = 0;   // A keeps
};
// a is the attacker's count, onlyForeign whether T was its only foreign
// neighbour (S is T), most the strongest foreign neighbour's count M,
// frontier whether the attacker is one of FrontierCities.
Garrison ConquestGarrison(int a, bool onlyForeign, int most, bool frontier);

// The attack phase of faction 2, 3 or 4: battles fought on the map, with
// conquests repainted, the faction panel redrawn and the army labels kept.
void ComputerAttackPhase(Game& game, int faction);

// ---- Movement -----------------------------------------------------------

// The safe inner city with the most armies (more than 5), first in
// InnerCities order on ties; 0 when there is none.  City 8 counts as safe.
int ChooseMovementSource(const Game& game, int colour);
// Where the source sends its armies for the draw d (1..3); 0 for none.
int MovementDestination(int source, int d);
// The movement phase of faction 2, 3 or 4: at most one move of all but two
// armies from a safe inner city to its fixed neighbour.
void ComputerMovementPhase(Game& game, int faction);

}  // namespace veldoria
