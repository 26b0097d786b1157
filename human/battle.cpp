// The battle: rounds of two dice, fought in batches between the player's
// decisions to go on.  Both dice are drawn after a reseed from the clock.
#include "human/battle.h"

#include <string>

#include "game/map.h"
#include "human/key_entry.h"

namespace veldoria {

// The order of the tests matters: a small total is caught first, and after that the target's count
// alone decides. With 4 armies against 7 the total is 11 and the batch is 1; with 4 against 8 the
// total is 12, so the next test gives 2.
int BatchSize(int targetArmies, int sourceArmies) {
    if (targetArmies + sourceArmies < 12) return 1;
    if (targetArmies < 5) return 2;
    if (targetArmies < 25) return 7;
    if (targetArmies < 100) return 18;
    if (targetArmies < 150) return 31;
    return 39;
}

void ApplyRound(GameState& state, int target, int source, int attackerDie, int defenderDie) {
    std::int16_t& loser = defenderDie < attackerDie ? state.Armies[target] : state.Armies[source];
    if (loser > 0) --loser;
}

namespace {

// " 5 ATTACKING 12   ": both numbers with their sign position.
void DrawBattleLine(Game& game, int target, int source) {
    MessageLine(game, SignedText(source) + " ATTACKING" + SignedText(target) + "   ", 4);
}

// One round: the dice, the loss, the drum, and both army labels redrawn on
// the colours read from the map.
BattleColours FightRound(Game& game, int target, int source) {
    game.input.RESEED();
    const int attackerDie = game.input.RandomBelow(6) + 1;
    game.input.RESEED();
    const int defenderDie = game.input.RandomBelow(6) + 1;
    ApplyRound(game.state, target, source, attackerDie, defenderDie);
    game.Tone(65, 0.09f);
    // The colours are also handed back, because LostWar fills the fallen source with the target's
    // colour.
    BattleColours colours;
    colours.target = game.display.PIXEL(CityX[target], CityY[target] - 1);
    colours.source = game.display.PIXEL(CityX[source], CityY[source] - 1);
    // Blanks go first because a count that drops from 10 to 9 would leave a digit behind.
    game.display.TEXTPIXEL("    ", CityX[target], CityY[target] + 10, 15, colours.target);
    game.display.TEXTPIXEL("    ", CityX[source], CityY[source] + 10, 15, colours.source);
    DrawArmyLabel(game, target, colours.target, false);
    DrawArmyLabel(game, source, colours.source, false);
    return colours;
}

}  // namespace

TurnStep Battle(Game& game, int target, int source) {
    GameState& state = game.state;
    ClearMessageArea(game);
    DrawBattleLine(game, target, source);
    game.input.WAITTICKS(3);
    int batch = BatchSize(state.Armies[target], state.Armies[source]);
    int rounds = 0;
    const int defender = OwnerColour(game, target);
    const int attacker = TurnFaction(game);
    // Taken before the first round, while the counts and colours are still those from before the
    // battle; every way out hands it to BattleEnds.
    const BattleStart start = StartOfBattle(game, attacker, defender, target, source);
    for (;;) {
        const BattleColours colours = FightRound(game, target, source);
        // Tested before the source: when the target stood empty from the start and the source
        // drops from 2 to 1, both tests hold and the battle counts as a conquest.
        if (state.Armies[target] == 0) {
            BattleEnds(game, start, BattleEnd::Conquest);
            return Conquest(game, target, source);
        }
        // A round takes at most one army, so a source that began with 2 or more cannot slip past 1
        // unseen.
        if (state.Armies[source] == 1) {
            BattleEnds(game, start, BattleEnd::LostWar);
            return LostWar(game, source, colours);
        }
        DrawBattleLine(game, target, source);
        if (++rounds < batch) continue;
        rounds = 0;
        batch = BatchSize(state.Armies[target], state.Armies[source]);
        game.input.WAITTICKS(4);
        MessageLine(game, SignedText(state.Armies[source]) + " ARMIES ", 8);
        KeyHintLine(game, " AGAIN ? Y/N", 6, "YN");
        const char key = game.input.GETKEY("YyNn");
        MessageLine(game, std::string(13, ' '), 4);
        // Losses were written to the state round by round, so stopping keeps them.
        if (key == 'N') {
            BattleEnds(game, start, BattleEnd::Held);
            return TurnStep::ToPrompt();
        }
    }
}

}  // namespace veldoria
