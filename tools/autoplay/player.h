// The scripted player: reads what the game asks from the phase and the
// message rows on the screen, as a person at the keyboard would, and answers
// by a plan (win, sit still, save and load).
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "game/game.h"
#include "tools/autoplay/recording_host.h"

namespace veldoria::autoplay {

// What the game is waiting for.
enum class Prompt {
    Unknown,
    SavedGame,      // load, don't load or erase the saved game
    Level,          // level of difficulty
    StartArmies,    // largest starting army
    FirstPlayer,    // any key to draw who plays first
    HandOver,       // any key once the device is passed on, in a game of several
    PlaceCity,      // city for the reinforcements
    PlaceArmies,    // how many of them
    Command,        // the one-key command prompt
    AttackTarget,   // city to attack
    AttackSource,   // city to attack from
    Again,          // go on with the battle?
    MoveIn,         // armies to move into a conquered city
    QuitMenu,       // return, new game, save, quit
    Eliminated,     // the eliminated dialog
    QuitOptions,    // the watcher's quit options
    Scoreboard,     // new game or quit after a game's end
    TurnBoundary,   // the poll between the watched turns
    ClosingScreen,  // the poll of the closing picture
};

const char* PromptName(Prompt prompt);

// The prompt the game shows as it waits (or polls) now.
Prompt ReadPrompt(const Game& game, Read read);

// The first whole number in a message row, or nothing.
std::optional<int> NumberInRow(const Game& game, int row);

// How the player plays one game.
struct Plan {
    char level = '1';               // key of the level question
    char startArmies = '3';         // key of the starting-army question
    bool attack = true;             // attack whenever it pays, or only place and pass
    std::string passive;            // factions that only place and pass (PlayerKey list)
    char eliminated = '1';          // choice when eliminated: 1 concede .. 5 quit
    int hashAfterPolls = 0;         // press "#" at this poll of the watched game (0: never)
    char quitOption = '3';          // choice in the watcher's quit options
    int saveAtTurn = 0;             // at this own turn: save, new game, load (0: never)
    int stopAfterTurns = 0;         // stop at the start of the next own turn (0: never)
    char atScoreboard = 0;          // N or Q at the scoreboard; 0 stops there
    std::uint32_t thinkTicks = 1;   // ticks before each key
    std::uint64_t maxKeys = 20000;  // stop after this many keys
};

// The plans of the named strategies: "winner", "passive", "save-load".
std::optional<Plan> NamedPlan(const std::string& name);

// Plays by a plan.  Placement: every reinforcement on the strongest own city
// that borders an enemy.  Attack (when the plan attacks): the weakest enemy
// city next to an own city of at least as many armies and at least 2, from
// the strongest such city; on while ahead; all armies but one move in.
// Otherwise, and when nothing is worth attacking: pass.
class Player : public Strategy {
  public:
    explicit Player(Plan plan) : plan_(plan) {}
    std::optional<KeyPress> Next(const Game& game, Read read) override;

    // Why the player stopped, when it stopped before the game ended.
    const std::string& stopReason() const { return stopReason_; }
    // Own turns begun so far.
    int turns() const { return turns_; }

  private:
    // Queue the keys answering the prompt; false when the player stops.
    bool Answer(const Game& game, Prompt prompt);
    void AnswerCommand(const Game& game);
    void Type(const std::string& keys);
    bool Stop(const std::string& reason);

    Plan plan_;
    std::deque<char> queue_;
    Prompt last_ = Prompt::Unknown;
    int turns_ = 0;
    int polls_ = 0;
    bool hashPressed_ = false;
    int saveStep_ = 0;  // 0 not yet, 1 saved, 2 new game chosen, 3 loaded
    int target_ = 0, source_ = 0;
    std::uint64_t keys_ = 0;
    std::string stopReason_;
};

}  // namespace veldoria::autoplay
