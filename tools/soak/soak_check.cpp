/*
 * Plays computer-only games from a given starting tick and reports how each one ended and where
 * the map broke its rules. PlaySoakGame looks at the phase about to run, checks the screen against
 * the game state at each turn boundary, then steps the game until a win, a stalemate or an
 * unexpected stop. Broken rules are collected as sentences and do not end the game. Summary then
 * adds the results up one game at a time and prints the tally.
 */
#include "tools/soak/soak_check.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <unordered_map>

#include "game/map.h"
#include "session/runner.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/player.h"

namespace veldoria::soak {

namespace {

bool IsFactionColour(int colour) {
    return FactionOfColour(colour) != 0;
}

// The panel's count for the faction, or -1 when it does not read as a number.
int PanelCount(const Game& game, int faction) {
    // Three characters are asked for although two are the limit, so a longer number is rejected
    // instead of being cut to a plausible one. For "17" the loop below gives 1, then 1 * 10 + 7 =
    // 17.
    const std::string text =
        ReadTextAt(game.display.screen(), kPanelCountX, kPanelRowY[faction], 3);
    if (text.empty() || text.size() > 2) return -1;
    int count = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return -1;
        count = count * 10 + (ch - '0');
    }
    return count;
}

// The three checks are independent, so one city can add up to three failures. The label is
// compared even when the army count is out of range.
void CheckCity(const Game& game, int c, std::vector<std::string>& failures) {
    const int colour = OwnerColour(game, c);
    const int armies = game.state.Armies[c];
    if (!IsFactionColour(colour))
        failures.push_back("city " + std::to_string(c) + ": owner point shows colour " +
                           std::to_string(colour));
    if (armies < 0 || armies > kMaxArmies)
        failures.push_back("city " + std::to_string(c) + ": " + std::to_string(armies) + " armies");
    const std::string label = ReadTextAt(game.display.screen(), CityX[c], CityY[c] + 10, 4);
    if (label != NumberText(armies))
        failures.push_back("city " + std::to_string(c) + ": label shows '" + label + "' for " +
                           std::to_string(armies) + " armies");
}

// FNV-1a 64 over everything the rest of a full-speed game depends on: the
// clock, the random generator, the game-wide variables, owners and armies.
std::uint64_t StateHash(Game& game) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // Feeds the four bytes of a value in, lowest first, so 0x0102 goes in as 02, 01, 00, 00. The
    // hash depends on the order of the calls, which must be the same for every state compared.
    auto mix = [&hash](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (value >> (8 * i)) & 0xFF;
            hash *= 0x100000001b3ULL;
        }
    };
    const GameState& s = game.state;
    mix(game.input.Ticks());
    mix(game.input.random().state);
    for (int value : {s.CurrentFaction, s.TurnCounter, s.Reinforcements, s.HumanHoldsCity, s.Speed,
                      s.FastMode, s.WatchMode, s.QuitHintPending, s.ResumeCode})
        mix(static_cast<std::uint32_t>(value));
    for (int c = 1; c <= kCities; ++c) {
        mix(static_cast<std::uint32_t>(s.Armies[c]));
        mix(static_cast<std::uint32_t>(OwnerColour(game, c)));
    }
    return hash;
}

autoplay::Plan SoakPlan(std::uint32_t startTicks) {
    autoplay::Plan plan = *autoplay::NamedPlan("passive");
    // The largest starting army varies with the clock, so that a game is
    // reproduced by its starting time alone.
    plan.startArmies = static_cast<char>('1' + startTicks % 8);
    plan.atScoreboard = 0;
    return plan;
}

}  // namespace

std::vector<std::string> CheckTurnBoundary(const Game& game) {
    std::vector<std::string> failures;
    for (int c = 1; c <= kCities; ++c) CheckCity(game, c, failures);
    int total = 0;
    for (int f = 1; f <= kFactions; ++f) {
        const int count = PanelCount(game, f);
        if (count < 0) {
            failures.push_back(std::string("panel: the count of the ") + FactionName[f] +
                               " does not read as a number");
            // Without this count the sum means nothing, so the total is not checked. The city
            // failures found so far are still returned.
            return failures;
        }
        total += count;
    }
    if (total != kCities)
        failures.push_back("panel: the counts add up to " + std::to_string(total));
    return failures;
}

GameResult PlaySoakGame(const std::filesystem::path& dir, std::uint32_t startTicks,
                        const SoakOptions& options) {
    GameResult result;
    result.clock = ClockText(startTicks);
    autoplay::Player player(SoakPlan(startTicks));
    autoplay::AutoGame play(dir, player, startTicks);
    std::unordered_map<std::uint64_t, int> seen;
    Game& game = play.game();
    for (;;) {
        // The win is tested before the phase is stepped, while CurrentFaction still names the
        // winner.
        if (play.next() == Phase::WinScreen) {
            result.winner = game.state.CurrentFaction;
            break;
        }
        if (play.next() == Phase::NextTurn) {
            ++result.turns;
            for (const std::string& failure : CheckTurnBoundary(game))
                result.failures.push_back("turn " + std::to_string(result.turns) + ": " + failure);
            // Comes after the map check, so the last boundary allowed is checked too. A game ended
            // here keeps loopPeriod 0, which sets it apart from a proven loop.
            if (result.turns >= options.maxTurns) {
                result.stalemate = true;
                break;
            }
            // The hash includes the tick count, so a state can only repeat while the clock stands
            // still; boundaries outside this mode are not recorded.
            if (options.stopAtLoop && game.state.FastMode == 1) {
                // emplace leaves an existing entry alone, so at->second is the turn where this
                // hash was first seen. First seen at turn 120 and again at 126, it gives a period
                // of 6.
                const auto [at, fresh] = seen.emplace(StateHash(game), result.turns);
                if (!fresh) {
                    result.stalemate = true;
                    result.loopPeriod = result.turns - at->second;
                    break;
                }
            }
        }
        if (!play.Step()) {
            const std::string why = !play.error().empty()          ? play.error()
                                    : !player.stopReason().empty() ? player.stopReason()
                                                                   : "the game ended";
            result.failures.push_back("stopped before a win: " + why);
            break;
        }
    }
    for (int c = 1; c <= kCities; ++c) ++result.cities[FactionOfColour(OwnerColour(game, c))];
    // Slot 0 gathered the cities whose owner point shows no faction's colour; it is cleared so
    // that only factions 1 to 4 carry counts.
    result.cities[0] = 0;
    return result;
}

// A game with broken invariants can also be a win or a stalemate, and one that stopped early is
// neither, so the tallies need not add up to games. failedGames rises once per game, while notes
// gets a line for each failure.
void Summary::Add(const GameResult& game) {
    ++games;
    if (game.winner != 0) {
        ++wins[game.winner];
        wonTurns.push_back(game.turns);
    }
    if (game.stalemate) {
        ++stalemates;
        if (game.loopPeriod != 0) ++loops;
        std::ostringstream note;
        note << "stalemate at " << game.clock << " after " << game.turns << " turn boundaries";
        if (game.loopPeriod != 0) note << " (loops every " << game.loopPeriod << ")";
        note << ":";
        for (int f = 1; f <= kFactions; ++f)
            if (game.cities[f] != 0) note << ' ' << FactionName[f] << ' ' << game.cities[f];
        notes.push_back(note.str());
    }
    if (!game.failures.empty()) {
        ++failedGames;
        for (const std::string& failure : game.failures)
            notes.push_back("FAILED at " + game.clock + ": " + failure);
    }
}

std::string Summary::Report() const {
    std::ostringstream out;
    out << "games " << games << "\nwins";
    for (int f = 1; f <= kFactions; ++f) out << ' ' << FactionName[f] << ' ' << wins[f];
    out << "\nstalemates " << stalemates << " (" << loops << " proven loops)\n";
    // Sorts a copy, because the method is const and wonTurns keeps the order in which games were
    // added. With an even number of wins the median is the upper middle value: 10, 20, 30, 40
    // gives 30.
    std::vector<int> turns = wonTurns;
    std::sort(turns.begin(), turns.end());
    if (!turns.empty())
        out << "turns of won games min " << turns.front() << " median " << turns[turns.size() / 2]
            << " max " << turns.back() << "\n";
    out << "failed games " << failedGames << "\n";
    return out.str();
}

}  // namespace veldoria::soak
