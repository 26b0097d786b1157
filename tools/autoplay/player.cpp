/*
 * Answers the host's requests for keys through Player::Next. At a wait, keys left in queue_ go out
 * first; only an empty queue makes ReadPrompt work out the question from the phase and the screen
 * rows, and Answer then queues a whole reply, Enter included. One reply may thus serve several
 * waits without another look at the screen. Between prompts the player remembers the last
 * question, the battle it chose and how far saving and loading has come. A stop leaves a reason
 * and returns no key, which ends the run.
 */
#include "tools/autoplay/player.h"

#include <cctype>

#include "game/map.h"
#include "platform/key_script.h"
#include "session/runner.h"

namespace veldoria::autoplay {

namespace {

std::string Row(const Game& game, int row) {
    return ReadTextRow(game.display.screen(), row);
}

bool Shows(const Game& game, int row, std::string_view text) {
    return Row(game, row).find(text) != std::string::npos;
}

// The colour of the faction the player plays now: the Olympians', or in a
// game of several people the faction whose turn it is.
int OwnColour(const Game& game) {
    const int faction = game.state.CurrentFaction;
    return FactionColour[game.players.IsPerson(faction) ? faction : kOlympians];
}

// Colours that FactionOfColour maps to 0 count as no enemy.
bool IsEnemyColour(const Game& game, int colour) {
    return FactionOfColour(colour) != 0 && colour != OwnColour(game);
}

bool BordersEnemy(const Game& game, int city) {
    // A 0 in the table names no city; it is skipped rather than ending the list, so cities after
    // it still count.
    for (int n : NeighbourTable[city])
        if (n != 0 && IsEnemyColour(game, OwnerColour(game, n))) return true;
    return false;
}

// The strongest own city on a border, else the strongest of all.
int PlacementCity(const Game& game) {
    // City numbers start at 1, so 0 means none found yet, and is the result when no city is owned.
    // The strict comparisons keep the lowest number on a tie: with 9 armies inland in city 3, and
    // 4 each in border cities 7 and 12, the result is 7.
    int best = 0, bestBorder = 0;
    for (int c = 1; c <= kCities; ++c) {
        if (OwnerColour(game, c) != OwnColour(game)) continue;
        if (best == 0 || game.state.Armies[c] > game.state.Armies[best]) best = c;
        if (BordersEnemy(game, c) &&
            (bestBorder == 0 || game.state.Armies[c] > game.state.Armies[bestBorder]))
            bestBorder = c;
    }
    return bestBorder != 0 ? bestBorder : best;
}

// A target of 0 means no attack, which AnswerCommand turns into a pass.
struct Attack {
    int target = 0, source = 0;
};

// The weakest enemy city that an own neighbour of at least as many
// armies (and at least 2) may attack, from the strongest such neighbour.
Attack ChooseAttack(const Game& game) {
    const auto& armies = game.state.Armies;
    Attack best;
    for (int s = 1; s <= kCities; ++s) {
        if (OwnerColour(game, s) != OwnColour(game) || armies[s] < 2) continue;
        for (int t : NeighbourTable[s]) {
            if (t == 0 || !IsEnemyColour(game, OwnerColour(game, t)) || armies[s] < armies[t])
                continue;
            // Fewest defenders win, then most attackers; a full tie keeps the pair found first.
            // After 5 against 3, a pair of 8 against 3 replaces it, but 9 against 4 does not.
            // Testing for target 0 first keeps the empty best from being compared as a city.
            const bool better =
                best.target == 0 || armies[t] < armies[best.target] ||
                (armies[t] == armies[best.target] && armies[s] > armies[best.source]);
            if (better) best = {t, s};
        }
    }
    return best;
}

// The lookup is dereferenced unchecked, so ch must be Enter, a space or a character that KeyByName
// knows by itself.
KeyEvent KeyOf(char ch) {
    if (ch == '\r') return *KeyByName("Enter");
    if (ch == ' ') return *KeyByName("Space");
    return *KeyByName(std::string(1, ch));
}

}  // namespace

const char* PromptName(Prompt prompt) {
    switch (prompt) {
        case Prompt::Unknown:
            return "unknown";
        case Prompt::SavedGame:
            return "saved game";
        case Prompt::Level:
            return "level";
        case Prompt::StartArmies:
            return "starting armies";
        case Prompt::FirstPlayer:
            return "first player";
        case Prompt::HandOver:
            return "hand-over";
        case Prompt::PlaceCity:
            return "placement city";
        case Prompt::PlaceArmies:
            return "placement armies";
        case Prompt::Command:
            return "command";
        case Prompt::AttackTarget:
            return "attack target";
        case Prompt::AttackSource:
            return "attack source";
        case Prompt::Again:
            return "again";
        case Prompt::MoveIn:
            return "move in";
        case Prompt::QuitMenu:
            return "quit menu";
        case Prompt::Eliminated:
            return "eliminated";
        case Prompt::QuitOptions:
            return "quit options";
        case Prompt::Scoreboard:
            return "scoreboard";
        case Prompt::TurnBoundary:
            return "turn boundary";
        case Prompt::ClosingScreen:
            return "closing screen";
    }
    // Every enumerator returns above. Leaving out a default case lets a compiler warn when a new
    // prompt has no name.
    return "?";
}

Prompt ReadPrompt(const Game& game, Read read) {
    // At a poll the phase alone decides. NextTurn can therefore mean two things: the turn boundary
    // here, the quit options at a wait.
    if (read == Read::Poll) {
        if (game.phase == Phase::NextTurn) return Prompt::TurnBoundary;
        if (game.phase == Phase::QuitHandOver) return Prompt::ClosingScreen;
        return Prompt::Unknown;
    }
    switch (game.phase) {
        case Phase::NewGame:
            if (Shows(game, 4, "THERE IS A SAVED")) return Prompt::SavedGame;
            if (Shows(game, 4, "LEVEL OF DIFFICULTY")) return Prompt::Level;
            if (Shows(game, 4, "STARTING NUMBER OF")) return Prompt::StartArmies;
            if (Shows(game, 5, "PRESS ANY KEY")) return Prompt::FirstPlayer;
            return Prompt::Unknown;
        case Phase::TurnStart:
            return Shows(game, 7, "PRESS ANY KEY") ? Prompt::HandOver : Prompt::Unknown;
        case Phase::PlayerTurn:
            // Rows a later entry leaves standing are tested after it.
            if (Shows(game, 6, "AGAIN ? Y/N")) return Prompt::Again;
            if (Shows(game, 6, "MOVE/MANY ?:")) return Prompt::MoveIn;
            if (Shows(game, 8, "NUM./ARMIES: ?")) return Prompt::PlaceArmies;
            if (Shows(game, 6, "DEST/CITY: ?")) return Prompt::PlaceCity;
            // With CITY/ATTACK still in row 4 and CITY/FROM in row 6, this order gives the source
            // question.
            if (Shows(game, 6, "CITY/FROM ?:")) return Prompt::AttackSource;
            if (Shows(game, 4, "CITY/ATTACK ?:")) return Prompt::AttackTarget;
            if (Shows(game, 4, "QUIT ?  SELECT OPT.")) return Prompt::QuitMenu;
            if (Shows(game, 7, "A-P-S-Q-M-O <H>elp")) return Prompt::Command;
            return Prompt::Unknown;
        case Phase::EliminatedDialog:
            return Shows(game, 4, "YOU ARE ELIMINATED") ? Prompt::Eliminated : Prompt::Unknown;
        case Phase::NextTurn:
            return Shows(game, 4, "QUIT OPTIONS:") ? Prompt::QuitOptions : Prompt::Unknown;
        case Phase::RecordResult:
            // The scoreboard's new-game question is the only wait of this
            // phase (its hint is drawn in the 14-pixel font, not read back).
            return Prompt::Scoreboard;
        default:
            return Prompt::Unknown;
    }
}

std::optional<int> NumberInRow(const Game& game, int row) {
    const std::string text = Row(game, row);
    // The cast matters because isdigit is undefined for negative char values.
    std::size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return std::nullopt;
    int value = 0;
    // The bound keeps value from overflowing: 1234567 reads as 123456, since no digit is added
    // once value reaches 100000.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000;
         ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

std::optional<Plan> NamedPlan(const std::string& name) {
    Plan plan;
    if (name == "winner") return plan;
    if (name == "passive") {
        plan.level = '7';
        plan.attack = false;
        plan.eliminated = '3';
        return plan;
    }
    if (name == "save-load") {
        plan.saveAtTurn = 2;
        return plan;
    }
    return std::nullopt;
}

std::optional<KeyPress> Player::Next(const Game& game, Read read) {
    if (read == Read::Poll) {
        // Only turn boundaries count as polls, and "#" is pressed once a game at most. The host
        // does not ask again in a tick whose read came back empty, so polls_ can be lower than the
        // number of polls the game makes.
        if (plan_.hashAfterPolls == 0 || hashPressed_ ||
            ReadPrompt(game, read) != Prompt::TurnBoundary)
            return std::nullopt;
        if (++polls_ < plan_.hashAfterPolls) return std::nullopt;
        hashPressed_ = true;
        // This key bypasses queue_ and keys_, so it does not count towards maxKeys.
        return KeyPress{KeyOf('#'), 0};
    }
    // Checked before the queue, so the limit can cut a reply short.
    if (keys_ >= plan_.maxKeys) {
        Stop("pressed " + std::to_string(keys_) + " keys");
        return std::nullopt;
    }
    if (queue_.empty()) {
        const Prompt prompt = ReadPrompt(game, read);
        if (!Answer(game, prompt)) return std::nullopt;
        // Set only after Answer, which compares last_ with the prompt before this one to recognise
        // a new turn.
        last_ = prompt;
    }
    const char key = queue_.front();
    queue_.pop_front();
    ++keys_;
    // Thinking time applies to each key, not each reply: "12" and Enter at 1 tick take at least 3
    // ticks.
    return KeyPress{KeyOf(key), plan_.thinkTicks};
}

bool Player::Answer(const Game& game, Prompt prompt) {
    switch (prompt) {
        case Prompt::SavedGame:
            // Loads only at step 2, after the quit menu has saved and chosen a new game; otherwise
            // the saved game is declined.
            Type(saveStep_ == 2 ? "L" : "D");
            if (saveStep_ == 2) saveStep_ = 3;
            return true;
        case Prompt::Level:
            Type(std::string(1, plan_.level));
            return true;
        case Prompt::StartArmies:
            Type(std::string(1, plan_.startArmies));
            return true;
        case Prompt::FirstPlayer:
        case Prompt::HandOver:
            Type(" ");
            return true;
        case Prompt::PlaceCity:
            // Placement may ask for several cities in one turn, so only a city question that
            // follows some other prompt begins a turn.
            if (last_ != Prompt::PlaceCity && last_ != Prompt::PlaceArmies) {
                ++turns_;
                // With a limit of 3, the fourth turn raises turns_ to 4 and stops before any of
                // its keys.
                if (plan_.stopAfterTurns != 0 && turns_ > plan_.stopAfterTurns)
                    return Stop("played " + std::to_string(plan_.stopAfterTurns) + " turns");
            }
            Type(std::to_string(PlacementCity(game)) + "\r");
            return true;
        case Prompt::PlaceArmies: {
            const std::optional<int> left = NumberInRow(game, 4);
            if (!left) return Stop("no count of armies to place");
            Type(std::to_string(*left) + "\r");
            return true;
        }
        case Prompt::Command:
            AnswerCommand(game);
            return true;
        case Prompt::Again:
            // Uses the pair AnswerCommand stored, with the armies as they stand now. Equal numbers
            // suffice to start an attack but not to go on: 5 against 5 answers N.
            Type(game.state.Armies[source_] > game.state.Armies[target_] ? "Y" : "N");
            return true;
        case Prompt::MoveIn: {
            const std::optional<int> armies = NumberInRow(game, 8);
            // One army stays behind, so a shown 7 types 6; below 2 there would be none to move.
            if (!armies || *armies < 2) return Stop("no armies to move in");
            Type(std::to_string(*armies - 1) + "\r");
            return true;
        }
        case Prompt::QuitMenu:
            // Step 0 saves and step 1 starts a new game, each advancing saveStep_; later visits
            // just return to the game. AnswerCommand types Q only at step 0, so the menu must show
            // again after the save for step 2 to be reached.
            Type(saveStep_ == 0 ? "3" : saveStep_ == 1 ? "2" : "1");
            if (saveStep_ < 2) ++saveStep_;
            return true;
        case Prompt::Eliminated:
            Type(std::string(1, plan_.eliminated));
            return true;
        case Prompt::QuitOptions:
            Type(std::string(1, plan_.quitOption));
            return true;
        case Prompt::Scoreboard:
            if (plan_.atScoreboard == 0) return Stop("the game is over");
            Type(std::string(1, plan_.atScoreboard));
            return true;
        default:
            // The attack questions also end here, because their answers are queued with the
            // command; the player stops if one is asked with the queue empty.
            return Stop(std::string("no answer to the ") + PromptName(prompt) + " prompt");
    }
}

void Player::AnswerCommand(const Game& game) {
    // The test on saveStep_ keeps this to one save, as turns_ goes on counting after the load.
    if (plan_.saveAtTurn != 0 && turns_ >= plan_.saveAtTurn && saveStep_ == 0) {
        Type("Q");
        return;
    }
    const std::string_view own = PlayerKey(game.state.CurrentFaction);
    // Commas round both strings make only whole keys match. An empty key is ruled out first,
    // because its ",," would be found in an empty list.
    const bool passive =
        !own.empty() &&
        ("," + plan_.passive + ",").find("," + std::string(own) + ",") != std::string::npos;
    const Attack attack = plan_.attack && !passive ? ChooseAttack(game) : Attack{};
    if (attack.target == 0) {
        Type("P");
        return;
    }
    target_ = attack.target;
    source_ = attack.source;
    // Command, target and source go out as one reply: attacking city 12 from city 7 queues A, 12,
    // Enter, 7, Enter.
    Type(std::string("A")
             .append(std::to_string(target_))
             .append("\r")
             .append(std::to_string(source_))
             .append("\r"));
}

void Player::Type(const std::string& keys) {
    for (char ch : keys) queue_.push_back(ch);
}

// Always false, so that Answer can return it directly. The reason must not be empty: main reports
// an empty one as the game having ended.
bool Player::Stop(const std::string& reason) {
    stopReason_ = reason;
    queue_.clear();
    return false;
}

}  // namespace veldoria::autoplay
