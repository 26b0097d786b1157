// The headless runner: a scripted game run, its dump and its screenshot.
#include "session/runner.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "frontend/screen_text.h"
#include "game/map.h"
#include "platform/files.h"
#include "platform/png_writer.h"
#include "session/carried.h"
#include "session/hand_over_link.h"
#include "session/players_setup.h"

namespace veldoria {

namespace {

// The value widens to long long, so a field of a character-sized type still prints as a number and
// not as a character.
void Line(std::ostringstream& out, std::string_view name, long long value) {
    out << name << ' ' << value << '\n';
}

void DumpState(std::ostringstream& out, const GameState& s) {
    // The table's order is the order of the dump's lines, so moving an entry changes the output
    // even when the game stands the same.
    const std::pair<const char*, int> fields[] = {
        {"CurrentFaction", s.CurrentFaction},
        {"TurnCounter", s.TurnCounter},
        {"Level", s.Level},
        {"HumanStartCities", s.HumanStartCities},
        {"StartArmies", s.StartArmies},
        {"ProductionCentreCount", s.ProductionCentreCount},
        {"Reinforcements", s.Reinforcements},
        {"HumanHoldsCity", s.HumanHoldsCity},
        {"Speed", s.Speed},
        {"SoundOff", s.SoundOff},
        {"FastMode", s.FastMode},
        {"WatchMode", s.WatchMode},
        {"QuitHintPending", s.QuitHintPending},
        {"ResumeCode", s.ResumeCode},
        {"LoadedGame", s.LoadedGame},
        {"ViewOnly", s.ViewOnly},
    };
    for (const auto& [name, value] : fields) Line(out, name, value);
    out << "ProductionCentres";
    // The count comes from the game's state and is bounded before it is used as an index: 12 lists
    // entries 1 to 10, and -1 lists none and leaves the bare name. The ProductionCentreCount line
    // above still shows the unbounded value.
    const int count = std::clamp<int>(s.ProductionCentreCount, 0, 10);
    for (int i = 1; i <= count; ++i) out << ' ' << s.ProductionCentres[i];
    out << '\n';
}

// Strips spaces only, from its own copy of the text. A row of nothing but spaces comes back empty,
// which is how DumpGame knows to leave it out.
std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Why a run that never let the clock move was stopped.
std::string StillClockMessage(std::uint64_t polls) {
    // One less than the count handed in, so 200001 polls read as 200000. The count is unsigned and
    // must be at least 1, or the subtraction wraps round.
    return "stopped after " + std::to_string(polls - 1) +
           " looks at the keyboard in a row with the clock standing still "
           "(a game that does not end; --max-still-polls sets the bound)";
}

}  // namespace

std::uint32_t StartTick(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::Clock) return step.ticks;
    return 0;
}

std::string DumpGame(const Game& game, const HeadlessHost& host) {
    std::ostringstream out;
    out << "phase " << PhaseName(game.phase) << '\n';
    DumpState(out, game.state);
    for (int c = 1; c <= kCities; ++c)
        out << "city " << c << " colour " << OwnerColour(game, c) << " armies "
            << game.state.Armies[c] << '\n';
    const Screen& screen = game.display.screen();
    for (int row = 4; row <= 8; ++row) {
        const std::string text = ReadTextRow(screen, row);
        out << "row " << row << (text.empty() ? "" : " ") << text << '\n';
    }
    // The message rows above are read whichever screen is showing; the character cells are dumped
    // only with graphics off.
    if (!screen.graphics) {
        for (int row = 1; row <= kTextRows; ++row) {
            std::string text;
            for (int col = 0; col < kTextColumns; ++col) {
                // Rows count from 1 and columns from 0, so row 2, column 0 is cell kTextColumns.
                const std::uint8_t ch =
                    screen.text[static_cast<std::size_t>(row - 1) * kTextColumns + col].character;
                // A zero cell becomes a space, which keeps NUL bytes out of the dump and lets
                // TrimRight drop such cells at a row's end.
                text += ch == 0 ? ' ' : static_cast<char>(ch);
            }
            text = TrimRight(text);
            // The row number is written with the text, so a skipped blank row shows as a gap in
            // the numbers.
            if (!text.empty()) out << "text " << row << ' ' << text << '\n';
        }
    }
    Line(out, "tones", static_cast<long long>(host.tones));
    Line(out, "beeps", static_cast<long long>(host.beeps));
    Line(out, "ticks", static_cast<long long>(host.ticksPassed));
    return out.str();
}

// Works in three stages: the script is parsed and the players settled, where a refusal leaves as
// an exception; the game runs, where what ends it is caught and sorted into the result; then the
// result is filled in from the game and host as they stand.
RunResult RunScript(const std::filesystem::path& dir, std::string_view script,
                    std::uint64_t maxTicks, bool soundLog, std::uint64_t maxStillPolls,
                    GameObserver* observer, std::optional<std::string_view> players) {
    const std::vector<ScriptStep> steps = ParseScript(script);
    // A recording that carries its files plays in a folder of its own.
    const PlayFolder folder(dir, steps);
    auto host = std::make_unique<HeadlessHost>(StartTick(steps));
    host->Load(steps);
    host->LimitTicks(maxTicks);
    host->LimitStillPolls(maxStillPolls);
    if (soundLog) host->KeepSoundLog();
    // Declared after the folder and the host it is built on, so it is destroyed before either of
    // them.
    auto game = std::make_unique<Game>(*host, folder.path());
    std::string refused;
    // The hand-over is set up only once the players are accepted, and whichever call refuses
    // leaves its reason in refused.
    if (!SetUpPlayers(*game, players, steps, refused) ||
        !SetUpHandOver(*game, false, steps, refused))
        throw PlayersRefused(refused);
    // Attached only after the set-up, so an observer hears nothing of a refused run, not even
    // Phase::End.
    game->observer = observer;
    RunResult result;
    // Becomes true only when the script runs out within the tick limit: with maxTicks 1000, an end
    // at tick 1000 counts as waiting and one at 1001 does not. A limit of 0 always counts. A game
    // that finishes, stalls or fails leaves it false.
    bool waiting = false;
    // Handlers are tried in order, so the script's end and a still clock must come before
    // std::exception to be sure of not being reported as errors.
    try {
        // Thrown inside the try so that a folder problem lands in result.error: the game is never
        // run, yet the dump and the screen are still filled in.
        if (!folder.problem().empty()) throw std::runtime_error(folder.problem());
        Run(*game);
    } catch (const ScriptEnded&) {
        // The script has no key left: the game stands where it waits.
        waiting = maxTicks == 0 || host->ticksPassed <= maxTicks;
    } catch (const ClockStoodStill& still) {
        result.stopped = StillClockMessage(still.polls);
    } catch (const std::exception& failure) {
        result.error = failure.what();
    }
    // The run is over wherever the game stood: the observer ends its record.
    if (observer != nullptr) observer->PhaseBegins(*game, Phase::End);
    // From here on the result is filled in the same way however the run ended, so a stopped or
    // failed run also shows where the game stood.
    result.startUpProblem = game->startUpProblem;
    result.fileProblems = host->fileProblems;
    // The runner plays it all the same, and says so.
    if (const std::string why = WatchRefusal(steps); !why.empty())
        result.fileProblems.push_back("the recording plays as another game: " + why);
    // A hand-over stands at its next person's turn, or the runner says so.
    if (const int next = NextFactionOf(steps); next != 0)
        result.handOver = NotAtTurnOf(*game, next, waiting);
    result.soundLog = host->SoundLog();
    result.dump = DumpGame(*game, *host);
    result.screen = game->display.screen();
    return result;
}

std::optional<std::string> ScreenshotPng(const Screen& screen) {
    // One byte for each pixel, 224000 at 640 x 350, kept on the heap because that is a large
    // object for the stack.
    auto frame = std::make_unique<std::array<std::uint8_t, kScreenWidth * kScreenHeight>>();
    ComposeFrame(screen, *frame);
    return EncodePng(kScreenWidth, kScreenHeight, FrameColours(*frame), false);
}

}  // namespace veldoria
