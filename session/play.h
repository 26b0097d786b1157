// A game wired to its host, once for every program that runs one: a game
// played on a real-time host (the window, the page) with the record kept
// from it and every key it takes recorded, and a recording watched, with
// the record kept from it as it plays.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/real_time_host.h"
#include "frontend/recorder.h"
#include "game/game.h"
#include "platform/key_script.h"
#include "session/chronicler.h"
#include "session/resume.h"

namespace veldoria {

class PlayedGame {
  public:
    // dir: the game's files, which the recording carries as the run begins
    // with them; writes: how the record reaches its file.  With kept, the
    // game is the one kept: replayed at once, then played on live
    // (session/resume.h), and its recording is the whole game.
    PlayedGame(RealTimeHost& host, const std::filesystem::path& dir, Chronicler::Writes writes,
               const KeptGame* kept = nullptr);
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

  private:
    std::unique_ptr<Resumption> resumption_;  // a kept game's replay, made before the game

  public:
    Game game;
    // Its record, which opens by itself once the player leaves a game's
    // scoreboard.
    Chronicler chronicler;
    // Every key the game took, from the host's first tick.
    Recording recording;
    // Told after each key the recording took.
    std::function<void(const Recording& recording)> onRecorded;

    // Who plays the game, before it is played: put onto the game, and named
    // in the recording's head when several people play, so that its replay
    // needs no option.  A one-player game's recording is left as it was.
    // A resumed game keeps the players its kept recording names.
    void SetPlayers(const Players& players);
    // After SetPlayers: whether a new game is played by hand-over, with id
    // (NewHandOverId, drawn by the host before the game, as its folder is
    // named for it), named in the recording's head; 0 for a game played at
    // one device.  A resumed or continued game keeps the id of its
    // recording, whatever id says.  False, with why set and the game
    // untouched, for a game of one person (hosts refuse their option before,
    // with HandOverRefusal).
    bool SetHandOver(std::uint64_t id, std::string& why);

    // Plays until the player quits, then shows the record if it is due.
    // What the game throws passes.
    void Play();
    // The game has ended as a game ends (the player quit through it), even
    // if the record shown after it was closed with the window.
    bool ended = false;

  private:
    // The saved game as a new game finds it: the bytes the game reads, or
    // a file too large to read (the offer shows, the load fails), or none.
    struct SaveSeen {
        bool present = false;
        bool tooLarge = false;
        std::string bytes;
        bool operator==(const SaveSeen&) const = default;
    };
    // Told of the game's phases and saves before the record is: keeps the
    // saved game a replay's folder will hold (the one carried, then what the
    // game itself wrote or erased), and tells the recording when a new game
    // finds another in the folder, put there by another game.
    class SaveWatch final : public ForwardingObserver {
      public:
        SaveWatch(PlayedGame& played, std::filesystem::path dir);
        void PhaseBegins(const Game& game, Phase phase) override;
        void GameSaved(const Game& game) override;
        // The game moved to dir (a resumed game, after its replay).
        void MoveTo(std::filesystem::path dir) { dir_ = std::move(dir); }

      private:
        GameObserver& Next(const Game& game) override;
        SaveSeen OnDisk() const;
        PlayedGame& played_;
        std::filesystem::path dir_;
        SaveSeen replayed_;          // what a replay's folder holds now
        bool newGameBegun_ = false;  // the phase before was a new game's
    };

    RealTimeHost& host_;
    SaveWatch saveWatch_;
};

class WatchedGame {
  public:
    // dir: a scratch directory the watched game plays in, holding the files
    // the recording carries; the record is kept there at a save as in play,
    // so a game loaded later in the recording keeps its story.  turnEnded is told at the end of
    // every faction's turn, from inside the rules.
    WatchedGame(Host& host, const std::filesystem::path& dir, std::function<void()> turnEnded);
    WatchedGame(const WatchedGame&) = delete;
    WatchedGame& operator=(const WatchedGame&) = delete;

    Game game;
    Chronicler chronicler;

    // Who plays, as the recording's head names them, and whether by
    // hand-over, before it is played: false, with why ("line N: ..."), for a
    // players or handover line the game refuses.
    bool SetPlayers(const std::vector<ScriptStep>& steps, std::string& why);

    // Plays the recording.  Once it is over where the game waits for its
    // next key, or the game ended within it (saved and quit), lastPicture
    // is called and the record is closed there.  What the game or
    // lastPicture throw passes.
    void Play(const std::function<void()>& lastPicture);

  private:
    std::function<void()> turnEnded_;
};

// The game's prompt as one line (for the window's title): what the screen
// says (the message area's rows, or the text screen's), its rows joined by
// "; ".  The title picture says nothing: its rows are the picture's.  In a
// game of several people it begins with whose turn it is (TurnOf).
std::string PromptOf(const Game& game, const Screen& screen);

// Whose turn it is, in a game of several people: "Titans' turn" from the
// start of a faction's turn to its end, a computer faction's too; "" in a
// one-player game and outside the factions' turns.
std::string TurnOf(const Game& game);

}  // namespace veldoria
