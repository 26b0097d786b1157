// A computer battle: the attacker and target flash, then dice rounds with
// the counts shown in the message area and on both army labels, until the
// target falls or the attacker gives up.
#include <string>

#include "computer/battle.h"
#include "game/map.h"

namespace veldoria {

namespace {

// A pause is one wait of Speed ticks; fast mode makes none.
void Pause(Game& game, int times) {
    if (game.state.FastMode == 1) return;
    for (int i = 0; i < times; ++i) game.input.WAITTICKS(game.state.Speed);
}

void DrawArmies(Game& game, int city, int background) {
    game.display.TEXTPIXEL(NumberText(game.state.Armies[city]), CityX[city], CityY[city] + 10, 15,
                           background);
}

void BlankArmies(Game& game, int city, int background) {
    game.display.TEXTPIXEL("    ", CityX[city], CityY[city] + 10, 15, background);
}

// The attacker flashes cyan, the target light green, then the headline.
void ShowCombatants(Game& game, int colour, int attacker, int target) {
    FlashCity(game, attacker, 3);
    Pause(game, 2);
    EndFlash(game, attacker, colour);
    const int owner = OwnerColour(game, target);
    FlashCity(game, target, 10);
    Pause(game, 1);
    EndFlash(game, target, owner);
    Pause(game, 1);
    ClearMessageArea(game);
    MessageLine(game, SignedText(attacker) + " ATTACKING" + SignedText(target) + "   ", 4);
    Pause(game, 3);
}

// One round of dice: the attacker's die, a reseed, the defender's die; the
// defender wins ties.  A defender never goes below 0: a defender at 0 that
// loses the round stays at 0, and falls all the same.  Returns the colour
// the target's label was drawn on.
int FightRound(Game& game, int attacker, int target) {
    auto& armies = game.state.Armies;
    MessageLine(game, std::string(19, ' '), 6);
    MessageLine(game, SignedText(armies[attacker]) + " TO" + SignedText(armies[target]) + "      ",
                6);
    const int u = game.input.RandomBelow(6) + 1;
    game.input.RESEED();
    const int v = game.input.RandomBelow(6) + 1;
    if (v >= u)
        --armies[attacker];
    else if (armies[target] > 0)
        --armies[target];
    if (game.state.FastMode != 1) {
        game.input.RESEED();
        const int w = game.input.RandomBelow(2) + 1;
        if (RoundPauses(w, armies[attacker], armies[target])) Pause(game, 2);
    }
    const int targetBack = game.display.PIXEL(CityX[target], CityY[target] - 1);
    const int attackerBack = game.display.PIXEL(CityX[attacker], CityY[attacker] - 1);
    BlankArmies(game, target, targetBack);
    BlankArmies(game, attacker, attackerBack);
    DrawArmies(game, target, targetBack);
    DrawArmies(game, attacker, attackerBack);
    if (game.state.FastMode != 1) game.Tone(65, 0.09f);
    return targetBack;
}

// The target falls: its area takes the faction's colour (labels blanked
// first so their strokes cannot stop the fill), armies move in, labels are
// redrawn and the follow-up marks set.  Returns the current attacker.
int Conquer(Game& game, int colour, int attacker, const AttackerView& view, int targetBack,
            AttackMarks& marks) {
    const int target = view.target;
    Display& display = game.display;
    auto& armies = game.state.Armies;
    BlankArmies(game, target, targetBack);
    BlankArmies(game, attacker, colour);
    display.TEXTPIXEL("  ", CityX[target], CityY[target], 15, targetBack);
    display.TEXTPIXEL("  ", CityX[attacker], CityY[attacker], 15, colour);
    display.FLOODFILL(CityX[target], CityY[target] + 10, colour, 15);
    DrawFactionPanel(game);
    const Garrison garrison = ConquestGarrison(armies[attacker], view.strongest == target,
                                               view.most, IsFrontierCity(attacker));
    armies[target] = static_cast<std::int16_t>(garrison.conquered);
    armies[attacker] = static_cast<std::int16_t>(garrison.attacker);
    display.TEXTPIXEL(NumberText(target), CityX[target], CityY[target], 15, colour);
    display.TEXTPIXEL(NumberText(attacker), CityX[attacker], CityY[attacker], 15, colour);
    DrawArmies(game, target, colour);
    DrawArmies(game, attacker, colour);
    if (armies[attacker] > 3) marks.revisit = true;
    if (armies[target] > 3) {
        marks.followOn = true;
        return target;
    }
    return attacker;
}

}  // namespace

bool RoundPauses(int w, int a, int t) {
    const bool close = t > 0 && a < 10;
    if (w == 1) return close || t < 5;
    if (w == 2) return close || t < 4;
    return false;
}

bool BattleGoesOn(int e, int a, int t) {
    return a >= e + 3 && a >= 2 * t;
}

Garrison ConquestGarrison(int a, bool onlyForeign, int most, bool frontier) {
    if (onlyForeign && a > 50 && frontier) return {a - 12, 12};
    if (onlyForeign && a > 18 && frontier) return {a - 6, 6};
    if (onlyForeign && a > 10 && frontier) return {a - 4, 4};
    if (onlyForeign && a > 2) return {a - 2, 2};
    if (a <= most) return {1, a - 1};
    return {a - most, most};
}

int FightBattle(Game& game, int colour, int attacker, const AttackerView& view,
                AttackMarks& marks) {
    const int target = view.target;
    auto& armies = game.state.Armies;
    const int defender = OwnerColour(game, target);
    const int faction = FactionOfColour(colour);
    const BattleStart start = StartOfBattle(game, faction, defender, target, attacker);
    ShowCombatants(game, colour, attacker, target);
    for (;;) {
        const int targetBack = FightRound(game, attacker, target);
        if (armies[target] == 0) {
            BattleEnds(game, start, BattleEnd::Conquest);
            return Conquer(game, colour, attacker, view, targetBack, marks);
        }
        const int e = game.input.RandomBelow(2) + 1;
        if (BattleGoesOn(e, armies[attacker], armies[target])) continue;
        BattleEnds(game, start, BattleEnd::Held);
        if (game.state.FastMode != 1) {
            game.input.WAITTICKS(7);
            Pause(game, 3);
        }
        return attacker;
    }
}

}  // namespace veldoria
