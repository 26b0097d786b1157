// One game: the two platform services and the game state.  The rules are
// plain functions on this value.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/observer.h"
#include "game/players.h"
#include "game/state.h"
#include "game/tally.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/input.h"

namespace veldoria {

// The phases of the game.  Each phase returns the next one; one loop runs
// them, so no phase ever resumes after it handed over.
enum class Phase {
    StartUp,
    NewGame,
    NextTurn,
    TurnStart,
    PlayerTurn,  // a person's announcement, placement and command prompt
    ComputerTurn,
    EliminatedDialog,
    WinScreen,
    RecordResult,  // records the result and shows the scoreboard's game-end form
    QuitHandOver,
    End,
};

const char* PhaseName(Phase phase);

// Where a command or dialog of the player's turn leads: back to the command
// prompt (cleared and drawn whole), to its second entry Reprompt (only the
// key hint redrawn), or out of the player's turn to the phase named.
struct TurnStep {
    enum Kind { Prompt, Reprompt, Leave };
    Kind kind = Prompt;
    Phase next = Phase::NextTurn;
    static TurnStep ToPrompt() { return {Prompt, Phase::NextTurn}; }
    static TurnStep ToReprompt() { return {Reprompt, Phase::NextTurn}; }
    static TurnStep To(Phase phase) { return {Leave, phase}; }
};

struct Game {
    Game(Host& host, const std::filesystem::path& dir)
        : display(dir), input(host, display.screen(), dir) {}

    Display display;
    Input input;
    GameState state;
    // Which factions people play: the Olympians alone unless the game was
    // started with others.  Not part of the state or its dump.
    Players players;
    Phase phase = Phase::StartUp;  // the phase running now, for the dump
    // Which companion file stopped the start-up and why, for the program to
    // report; "" when the start-up found them all.
    std::string startUpProblem;
    // The island map's bytes as the start-up read and checked them: every new
    // game draws this map, never a file changed since.  "" before start-up.
    std::string islandMap;
    // The battles' counters and the record keeper, beside the state: no
    // rule reads them, and the dump leaves them out.
    BattleTally tally;
    GameObserver* observer = nullptr;
    // The id of a game played by hand-over, whose dice follow the game and
    // never the clock; 0 for every other game.  Equal to the random's game
    // id; not part of the state or its dump.
    std::uint64_t handOverId = 0;
    // The game is played by hand-over from now on (id 0: no longer), its
    // reseeds counted from reseeds.
    void PlayByHandOver(std::uint64_t id, std::uint32_t reseeds = 0) {
        handOverId = id;
        input.random().FollowGame(id, reseeds);
    }
    // The owners are the colours of the map, but while a battle or an event
    // paints a city's area in a flash colour for a moment, its owner is the
    // colour it will be painted back to: kept here (0 while no flash shows)
    // for the record keeper, which may look at any moment.  No rule reads it.
    std::array<std::int16_t, kCities + 1> flashOwners{};

    // Sounds a TONE only while SoundOff is 0.
    void Tone(int frequency, float duration) {
        if (state.SoundOff == 0) input.TONE(frequency, duration);
    }
    void ErrorTone() { Tone(100, 0.5f); }    // every refused key, entry and command
    void RefusalTone() { Tone(200, 0.5f); }  // an attack refused for too few armies
    void EventTick() { Tone(100, 0.04f); }   // the island events' announcements
};

// Run the game from start-up until it ends.
void Run(Game& game);
// Run one phase and return the next.
Phase Step(Game& game, Phase phase);

}  // namespace veldoria
