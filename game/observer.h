// Someone outside the rules who keeps a record of the game (the programs'
// chronicle).  The rules tell it where a phase begins, what an island event
// did and when the game was saved; it only reads.  It is called from inside the rules, so it must
// never wait for a key or a tick, nor draw, nor draw a random number.
#pragma once

#include <span>

namespace veldoria {

struct Game;
enum class Phase;

// A city an island event struck: its armies before and after.
struct StruckArmies {
    int city = 0, before = 0, after = 0;
};

class GameObserver {
  public:
    virtual ~GameObserver() = default;
    // The phase loop is about to run this phase.
    virtual void PhaseBegins(const Game& game, Phase phase) = 0;
    // An island event (1 rebellion, 2 earthquake, 3 flooding, 4 good
    // weather) has struck these cities, in the order it struck them, at
    // the start of the current faction's turn.
    virtual void IslandEventStruck(const Game& game, int event,
                                   std::span<const StruckArmies> cities) {
        (void)game;
        (void)event;
        (void)cities;
    }
    // The saved game is about to be written from the map as it stands: what
    // must be on disk before it is written now.  False when that failed,
    // and then the save fails.
    virtual bool SavingGame(const Game& game) {
        (void)game;
        return true;
    }
    // The saved game was just written whole from the map as it stands.
    virtual void GameSaved(const Game& game) = 0;
};

}  // namespace veldoria
