// The computer's movement phase: at most once a turn, the armies piled up in
// a safe inner city go, all but two, to a fixed neighbour nearer the front.
#include <string>
#include <string_view>

#include "computer/computer.h"
#include "computer/tables.h"
#include "game/map.h"

namespace veldoria {

namespace {

constexpr std::string_view kBlankLine = "                   ";

// The zeros that pad a row are skipped, so a row with no entries at all passes as safe.
bool IsSafe(const Game& game, int city, int colour) {
    for (int n : InteriorTable[city])
        if (n != 0 && OwnerColour(game, n) != colour) return false;
    return true;
}

void Pause(Game& game, int times) {
    for (int i = 0; i < times; ++i) game.input.WAITTICKS(game.state.Speed);
}

// Three pauses, left out at speed 1, then two; none at all in fast mode.
void PauseBlock(Game& game) {
    if (game.state.FastMode == 1) return;
    if (game.state.Speed != 1) Pause(game, 3);
    Pause(game, 2);
}

void RedrawArmies(Game& game, int city, int colour) {
    // The count can lose digits here, as when 12 armies drop to 2, so the old label is blanked
    // before the new one is drawn.
    game.display.TEXTPIXEL("    ", CityX[city], CityY[city] + 10, 15, colour);
    game.display.TEXTPIXEL(NumberText(game.state.Armies[city]), CityX[city], CityY[city] + 10, 15,
                           colour);
}

// Must run before the armies are moved, because the number shown is worked out from the source's
// count as it still stands.
void Announce(Game& game, int source, int destination) {
    for (int row = 4; row <= 7; ++row) MessageLine(game, kBlankLine, row);
    MessageLine(game, "MOVING...          ", 4);
    MessageLine(game, NumberText(source) + "  TO  " + NumberText(destination), 6);
    MessageLine(game, "   " + NumberText(game.state.Armies[source] - 2) + " ARMIES", 8);
}

}  // namespace

int ChooseMovementSource(const Game& game, int colour) {
    int source = 0;
    int most = 0;
    for (int city : InnerCities) {
        const int armies = game.state.Armies[city];
        if (OwnerColour(game, city) != colour || armies <= 5) continue;
        if (!IsSafe(game, city, colour)) continue;
        // The strict comparison keeps the earlier city on a tie: counts of 7, 9 and 9 choose the
        // first 9.
        if (source == 0 || armies > most) {
            source = city;
            most = armies;
        }
    }
    return source;
}

int MovementDestination(int source, int d) {
    if (source < 1 || source > kCities || d < 1 || d > 3) return 0;
    return DestinationTable[source][d - 1];
}

void ComputerMovementPhase(Game& game, int faction) {
    const int colour = FactionColour[faction];
    auto& armies = game.state.Armies;
    game.input.RESEED();
    // One of the three possible draws ends the phase before the map is looked at.
    if (game.input.RandomBelow(3) + 1 == 2) return;
    const int source = ChooseMovementSource(game, colour);
    if (source == 0) return;
    game.input.RESEED();
    const int destination = MovementDestination(source, game.input.RandomBelow(3) + 1);
    // City 8 can win the choice above, but its destinations are all 0, so the phase then ends with
    // nothing announced.
    if (destination == 0) return;

    Announce(game, source, destination);
    PauseBlock(game);
    // A source has at least 6 armies, so at least 4 move. The destination needs no owner check: it
    // is one of the neighbours IsSafe has just found to be the faction's own.
    const int moving = armies[source] - 2;
    // All or nothing: with 9 armies moving onto 4 the cities end at 2 and 11, but if the sum would
    // pass kMaxArmies neither count changes and only the announcement is seen.
    if (armies[destination] + moving <= kMaxArmies) {
        armies[destination] = static_cast<std::int16_t>(armies[destination] + moving);
        armies[source] = 2;
        RedrawArmies(game, source, colour);
        RedrawArmies(game, destination, colour);
        if (game.state.FastMode != 1 && game.state.Speed != 1) game.Tone(200, 0.5f);
        PauseBlock(game);
    }
    MessageLine(game, kBlankLine, 4);
    MessageLine(game, kBlankLine, 8);
    MessageLine(game, kBlankLine, 6);
}

}  // namespace veldoria
