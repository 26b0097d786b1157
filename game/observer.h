// Someone outside the rules who keeps a record of the game (the programs'
// chronicle).  The rules tell it where a phase begins, what an island event
// did, how each battle ended and when the game was saved; it only reads.
// It is called from inside the rules, so it must never wait for a key or a
// tick, nor draw, nor draw a random number.
#pragma once

#include <span>

namespace veldoria {

struct Game;
enum class Phase;

// A city an island event struck: its armies before and after.
struct StruckArmies {
    int city = 0, before = 0, after = 0;
};

// One battle as it ended: who fought it over which city, and the armies on
// both sides as its first round began and as its last one ended (before a
// conquest moves any into the city taken).
struct FoughtBattle {
    int attacker = 0;  // the faction that attacked, 1..4
    int defender = 0;  // the faction that held the city, 0 for a city of nobody's colour
    int city = 0;      // the city attacked
    int from = 0;      // the city it was attacked from
    int attackerBefore = 0, attackerAfter = 0;  // in the city attacking
    int defenderBefore = 0, defenderAfter = 0;  // in the city attacked
    bool taken = false;                         // the attacker took the city
};

// Every call is one the observer must answer (none has a default), so that a
// class passing the calls on (ForwardingObserver) cannot leave one out.
class GameObserver {
  public:
    virtual ~GameObserver() = default;
    // The phase loop is about to run this phase.
    virtual void PhaseBegins(const Game& game, Phase phase) = 0;
    // An island event (1 rebellion, 2 earthquake, 3 flooding, 4 good
    // weather) has struck these cities, in the order it struck them, at
    // the start of the current faction's turn.
    virtual void IslandEventStruck(const Game& game, int event,
                                   std::span<const StruckArmies> cities) = 0;
    // A battle, the player's or the computer's, has just ended: after its
    // last round, before what its end draws or asks.
    virtual void BattleFought(const Game& game, const FoughtBattle& battle) = 0;
    // The saved game is about to be written from the map as it stands: what
    // must be on disk before it is written now.  False when that failed,
    // and then the save fails.
    virtual bool SavingGame(const Game& game) = 0;
    // The saved game was just written whole from the map as it stands.
    virtual void GameSaved(const Game& game) = 0;
};

// An observer standing in front of another (the record): it passes every
// call on to Next, so a class deriving from it overrides only the calls it
// acts on, and a call added to GameObserver is added here once, for every
// such class (without it, none of them would build).
class ForwardingObserver : public GameObserver {
  public:
    void PhaseBegins(const Game& game, Phase phase) override {
        Next(game).PhaseBegins(game, phase);
    }
    void IslandEventStruck(const Game& game, int event,
                           std::span<const StruckArmies> cities) override {
        Next(game).IslandEventStruck(game, event, cities);
    }
    void BattleFought(const Game& game, const FoughtBattle& battle) override {
        Next(game).BattleFought(game, battle);
    }
    bool SavingGame(const Game& game) override { return Next(game).SavingGame(game); }
    void GameSaved(const Game& game) override { Next(game).GameSaved(game); }

  protected:
    // The observer the calls go on to, asked at each call.
    virtual GameObserver& Next(const Game& game) = 0;
};

}  // namespace veldoria
