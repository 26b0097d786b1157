// Whole games played by a strategy through the real keyboard path, recorded
// as key scripts that the headless runner replays exactly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "game/game.h"
#include "session/runner.h"
#include "tools/autoplay/recording_host.h"

namespace veldoria::autoplay {

// A game on the recording host, run phase by phase so a caller can look at
// it between phases (the soak checks every turn boundary this way).
class AutoGame {
  public:
    AutoGame(const std::filesystem::path& dir, Strategy& strategy, std::uint32_t startTicks,
             std::uint64_t maxTicks = kDefaultMaxTicks, const std::string& clockText = "");

    // Run the next phase.  False once the game has ended, the strategy has
    // stopped, the tick limit is reached or the game failed (see error()).
    bool Step();
    // The phase Step runs next.
    Phase next() const { return next_; }

    Game& game() { return *game_; }
    // Who plays, set before the first Step: the game's players, and the
    // recording's players line for a game of several people.
    void SetPlayers(const Players& players);
    // After SetPlayers, for a game of several people: the game is played by
    // hand-over with this id (0: not), named in the recording's head.
    void SetHandOver(std::uint64_t id);
    const RecordingHost& host() const { return *host_; }
    // What stopped the game other than the strategy or its end; empty if
    // nothing did.
    const std::string& error() const { return error_; }

  private:
    std::unique_ptr<RecordingHost> host_;
    std::unique_ptr<Game> game_;
    Phase next_ = Phase::StartUp;
    bool running_ = true;
    std::string error_;
};

// One recorded game: its script, and its final dump and screen as they
// stood when the player stopped or the game ended.
struct Recording {
    std::string script;
    std::string dump;
    std::unique_ptr<Screen> screen;
    std::string error;
};

// Play a whole game in dir (which holds the pictures) from the time of day
// HH:MM:SS.ss.  Throws std::invalid_argument for a clock that is no time.
Recording PlayGame(const std::filesystem::path& dir, Strategy& strategy, const std::string& clock,
                   std::uint64_t maxTicks = kDefaultMaxTicks, const Players& players = {},
                   std::uint64_t handOver = 0);

// FNV-1a 64 of the 640 x 350 colour numbers the screen shows (the composed
// frame), as 16 lower-case hex digits.
std::string ScreenChecksum(const Screen& screen);

// The first line where two dumps differ, as "line N: expected ... / got ...";
// empty when they are the same.
std::string FirstDifference(const std::string& expected, const std::string& actual);

// Copy the three pictures from the folder into dir; false if one is missing.
bool CopyPictures(const std::filesystem::path& from, const std::filesystem::path& dir);

}  // namespace veldoria::autoplay
