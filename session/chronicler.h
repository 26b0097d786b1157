// Keeps the chronicle of the game being played: a GameObserver that, at the
// end of every faction's turn, reads each faction's figures from the game's
// state and the map.  It never changes the game, waits or draws.  At a save
// it keeps the record beside the saved game; a game loaded from that save
// goes on with it, a game loaded from any other says its earlier turns are
// unknown.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/game.h"
#include "platform/chronicle.h"
#include "platform/file_names.h"

namespace veldoria {

class Chronicler final : public GameObserver {
  public:
    // How the record reaches its file at a save: written at once, kept for
    // FlushWrites (a host whose writes wait, so never from inside the
    // rules), or not at all (a watched game writes nothing).
    enum class Writes { AtOnce, Deferred, None };
    Chronicler(std::filesystem::path dir, Writes writes);

    void PhaseBegins(const Game& game, Phase phase) override;
    // Before a save the file holds the record of the coming save and that of
    // the saved game on disk; after it, the new save's alone.  So a save
    // killed or failed between the two files never costs the story: the
    // file always holds the record of the saved game on disk.  A record
    // that cannot be written before the save fails the save.
    bool SavingGame(const Game& game) override;
    void GameSaved(const Game& game) override;
    // Kept with the turn in progress.
    void IslandEventStruck(const Game& game, int event,
                           std::span<const StruckArmies> cities) override;
    // The turn's biggest battle, kept with the turn in progress; at its end
    // it is the record's biggest when more armies fell in it.
    void BattleFought(const Game& game, const FoughtBattle& battle) override;

    // The turns ended so far in this game (or in the game just finished,
    // until the next one begins).
    const Chronicle& record() const { return record_; }
    // The record with the turn in progress at its end, as it stands now.
    Chronicle Now(const Game& game) const;
    // Told of every phase after the record took it in (the window opens the
    // chronicle after a game's scoreboard, a watch pauses at a turn's end).
    // Called from inside the rules: it may only take note, never wait.
    std::function<void(Phase phase)> onPhase;
    // Told once the player has left a game's scoreboard (for a new game or
    // the quit), so the scoreboard is seen first: the window and the page
    // then show the story of the game just ended.  From inside the rules
    // too: it may only take note.
    std::function<void()> afterScoreboard;
    // Write a record kept back by Writes::Deferred; false when it could not
    // be written.  Nothing to do is success.
    bool FlushWrites();
    // The record's file lives in dir from now on (a resumed game goes on in
    // its own folder after its replay in a scratch one).  A write kept back
    // was the replay's, and the file in dir already has it: it is dropped.
    void MoveTo(std::filesystem::path dir);

  private:
    // A faction's turn that has begun and not yet ended.
    struct OpenTurn {
        int faction = 0;
        int reinforcements = 0;
        BattleTally before;
        bool started = false;        // opened by the turn start; its faction's phase follows
        std::int64_t armies = 0;     // on the island when it opened
        std::int64_t eventGain = 0;  // armies an island event added (less if it cost)
        std::optional<ChronicleEvent> event;    // the island event that struck in it
        std::optional<ChronicleBattle> battle;  // its biggest battle so far
    };
    void BeginGame(const Game& game);
    ChronicleTurn Close(const Game& game, const OpenTurn& open) const;
    // Close the open turn into record: the turn, its event and its battle.
    void CloseInto(Chronicle& record, const Game& game, const OpenTurn& open) const;
    void Keep(std::string text);
    // The game's clock ticks played now: those counted to the last phase
    // and those since.
    std::int64_t PlayedNow(const Game& game) const;
    // The record of the saved game on disk now, from the file; nothing when
    // there is no saved game or the file has no record of it.
    std::optional<Chronicle> RecordOfSavedGameOnDisk() const;

    std::filesystem::path dir_;
    Writes writes_;
    Chronicle record_;
    std::optional<OpenTurn> open_;
    std::optional<std::string> pending_;
    bool scored_ = false;         // a result was recorded; its scoreboard shows
    std::int64_t played_ = 0;     // clock ticks played to the last phase
    std::uint32_t lastTick_ = 0;  // the clock then
};

// The hash that marks a saved game's bytes, as the game writes them from
// the map now (at a save) or as the load tables hold them (after a load).
std::uint64_t SavedGameMark(const Game& game, bool fromLoadTables);

}  // namespace veldoria
