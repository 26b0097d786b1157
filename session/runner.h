// The headless runner: a key script in, the game run on the headless host,
// a dump of the game's state and the final screen out.  Tests, tools and
// people reproduce a game exactly this way; veldoria-headless is a thin
// command line around RunScript.
//
// Script: one directive a line (see platform/key_script.h): `clock
// HH:MM:SS.ss`, `key X`, `at TICK key X`, `type TEXT`, `wait N`, `# comment`.
// The virtual clock starts at the first `clock` line's time wherever that
// line stands, and at midnight (tick 0) when the script has none.  The run
// ends when the game ends, when it waits for a key and the script has none
// left, or when more than maxTicks ticks have passed.  It is stopped (see
// RunResult::stopped) when the game looks at the keyboard more than
// maxStillPolls times in a row while the clock stands still: a computer-only
// game watched fast can go on for ever without a tick passing.
//
// Dump: plain text, one `name value` per line, always in this order:
//   phase <name>                    the phase running when the run stopped
//   <GameState field> <value>       every scalar field, in declaration order
//   ProductionCentres <c1 c2 ...>   the entries 1..ProductionCentreCount
//   city <n> colour <c> armies <a>  43 lines; colour is the owner point's pixel
//   row <4..8> <text>               the message area rows read back from the
//                                   screen's glyphs (8-pixel font, columns 39
//                                   to 57, trailing blanks trimmed, '?' for a
//                                   cell that is no glyph)
//   text <row> <text>               each non-blank text-screen row, only while
//                                   the text screen is showing
//   tones <n>, beeps <n>, ticks <n> tones and beeps sounded, ticks waited
// No line ends in a blank: an empty value leaves the name alone ("row 4").
// Nothing in it depends on paths or the wall clock.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/screen_text.h"  // ReadTextRow, ReadTextAt, for the dump and the tests
#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/screen.h"

namespace veldoria {

// A generous bound for a scripted run: about 15 hours of game time.
inline constexpr std::uint64_t kDefaultMaxTicks = 1'000'000;
// Looks at the keyboard in a row, with the clock standing still, after which
// a run is stopped.  A computer-only game watched fast looks once a turn and
// ends in a few thousand turns; a game that never ends reaches this bound in
// a few seconds here, and within a minute on a machine ten times slower.
inline constexpr std::uint64_t kDefaultMaxStillPolls = 200'000;
// The longest script the runner reads: far more than any game needs.
inline constexpr std::size_t kScriptLimit = 4 * 1024 * 1024;

struct RunResult {
    std::string dump;
    Screen screen;               // the final screen, as the game left it
    std::string error;           // empty, or what stopped the game other than the script
    std::string startUpProblem;  // the companion file the start-up refused, and why
    std::string soundLog;        // with soundLog: every tone and beep, one a line
    std::string stopped;         // empty, or why the run was stopped before the game ended
    std::vector<std::string> fileProblems;  // what the game's files told the player, each once
    // A hand-over (a script with a `next` line): empty, or why the game does
    // not stand at its next person's turn where the script ends.
    std::string handOver;
};

// Who plays was refused before the game began: the --players list, the
// script's players line, or the two disagree (see ChoosePlayers); or the
// script's handover line, for a game of one person (see SetUpHandOver).
struct PlayersRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Run the game in dir (which holds the pictures and the game's files) on the
// script.  Throws ScriptError for a malformed script line and PlayersRefused
// when the players option (nothing: not given) and the script's players line
// are refused, or its handover line; the game is set up with them before it
// starts.  With soundLog
// the result holds the sound log (HeadlessHost::SoundLog); maxStillPolls 0
// lifts the bound on looks at the keyboard with the clock standing still.
// An observer is told of the game's phases, and of Phase::End when the run
// is over.  A recording that carries the files its run began with plays
// with them, in dir when it holds none of the game's files, else in a
// scratch folder (PlayFolder, session/carried.h) that leaves dir's own files
// as they are; an observer keeping a record must keep it of the game's
// folder (game.input.PathOf), not of dir.
RunResult RunScript(const std::filesystem::path& dir, std::string_view script,
                    std::uint64_t maxTicks = kDefaultMaxTicks, bool soundLog = false,
                    std::uint64_t maxStillPolls = kDefaultMaxStillPolls,
                    GameObserver* observer = nullptr,
                    std::optional<std::string_view> players = std::nullopt);

// The tick the virtual clock starts at: the first clock line's, wherever it
// stands among the steps; midnight (0) when there is none.
std::uint32_t StartTick(const std::vector<ScriptStep>& steps);

// The dump of a game as it stands on its host.
std::string DumpGame(const Game& game, const HeadlessHost& host);

// The composed frame as a 640 x 350 PNG in the standard EGA colours.
std::optional<std::string> ScreenshotPng(const Screen& screen);

}  // namespace veldoria
