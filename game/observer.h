// Someone outside the rules who keeps a record of the game (the programs'
// chronicle).  The rules tell it where a phase begins and when the game was
// saved; it only reads.  It is called from inside the rules, so it must
// never wait for a key or a tick, nor draw, nor draw a random number.
#pragma once

namespace veldoria {

struct Game;
enum class Phase;

class GameObserver {
  public:
    virtual ~GameObserver() = default;
    // The phase loop is about to run this phase.
    virtual void PhaseBegins(const Game& game, Phase phase) = 0;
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
