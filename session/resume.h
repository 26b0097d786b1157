// A game that was closed before its end and is taken up again: its own
// recording, kept as it went, is replayed at once and the game then goes on
// live (frontend/replay_then_live.h).  The replay plays in a scratch copy of
// the game's files, so it reads what the game read and writes nothing of
// the player's: a save or a result it repeats lands in the copy, never a
// second time in the folder, which already holds them.  When the game goes
// on live it moves to its own folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/recorder.h"
#include "frontend/replay_then_live.h"
#include "game/game.h"
#include "platform/key_script.h"
#include "session/chronicler.h"

namespace veldoria {

// The folder in the player's data folder where a game is kept as it goes,
// beside the game's files and apart from any --record file: its recording,
// which carries the game's files as the run found them at its start.
inline constexpr std::string_view kKeptGameFolderName = "VELDORIA.RUN";

// What the window and the page offer at a start that finds a kept game.
inline constexpr std::string_view kResumeOffer =
    "The last game was closed before its end. Enter, or a click here, goes on with it; any "
    "other key starts as usual.";

// The game's files as a run found them at its start, each by its name (a
// file missing then is not there), for a recording that carries none.
using StartFiles = std::vector<std::pair<std::string, std::string>>;
StartFiles FilesAtStart(const std::filesystem::path& dir);

// A game's recording as it was kept, ready to replay.
struct KeptGame {
    std::string text;               // the recording, every whole line of it
    std::vector<ScriptStep> steps;  // the same, parsed
    StartFiles files;               // the files it began with, if it carries none
    // A hand-over opened (session/hand_over.h): the folder it goes on live in
    // does not hold the game's files, so it takes them as the replay left them.
    bool handOver = false;
};

// The kept recording in text, or nothing when there is no game to go on
// with: no key was taken (the game was closed at its title), or the text is
// no recording.  A last line cut short (the game was killed as it wrote it)
// is left out.
std::optional<KeptGame> ReadKeptGame(std::string_view text);

// The scratch folder a kept game replays in: copies of the pictures in dir
// and the files the game began with, those its recording carries (or, for
// a recording that carries none, kept.files).  Removed with it.
class ReplayFolder {
  public:
    ReplayFolder(const std::filesystem::path& dir, const KeptGame& kept);
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;
    // Empty when the copy could not be made: the game cannot be resumed.
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The picture a kept game stood at when it was closed, replayed at once in
// a scratch folder (the pictures from dir), for the offer to show; nothing
// when it cannot be had.
std::optional<Screen> LastPicture(const KeptGame& kept, const std::filesystem::path& dir);

// The game and its record, from now on in dir.
void MoveGame(Game& game, Chronicler* chronicler, const std::filesystem::path& dir);

// A kept game replayed in its scratch folder, then played on live in dir:
// the game runs on host() and starts in replayDir(); once it goes on live,
// the games and records attached move to dir.
class Resumption final : private ReplayThenLive::Listener {
  public:
    Resumption(Host& live, ReplayThenLive::GoOn goOn, const KeptGame& kept,
               std::filesystem::path dir);
    Resumption(const Resumption&) = delete;
    Resumption& operator=(const Resumption&) = delete;

    // False when no scratch folder could be made: the game cannot resume.
    bool ok() const { return !folder_.path().empty(); }
    ReplayThenLive& host() { return host_; }
    const std::filesystem::path& replayDir() const { return folder_.path(); }
    // The game played and its record (or none), moved to dir when the game
    // goes on live (a hand-over's with the game's files as the replay left
    // them); also, when given, is told of the move, for what else follows
    // the game's folder.
    void Attach(Game& game, Chronicler* chronicler,
                std::function<void(const std::filesystem::path& dir)> also = {});

  private:
    // Moves what is attached to dir (ReplayThenLive::Listener).
    void GoesLive() override;
    // A hand-over's files, from the scratch folder to dir.
    void TakeGameFiles(Chronicler* chronicler);

    ReplayFolder folder_;
    ReplayThenLive host_;
    std::filesystem::path dir_;
    bool handOver_ = false;  // the game's files go with it to dir
    Game* game_ = nullptr;   // attached
    Chronicler* chronicler_ = nullptr;
    std::function<void(const std::filesystem::path& dir)> also_;
};

// The game kept in the player's data folder as it goes (kKeptGameFolderName):
// its recording, written whole, then grown by every key; removed when the
// game ends as a game ends.
class KeptGameFolder {
  public:
    explicit KeptGameFolder(const std::filesystem::path& dir);
    // The game kept there, or nothing.
    std::optional<KeptGame> Read() const;
    // Keep a game from its start (or its resumption): its recording so far,
    // in place of any kept before.
    void Start(const Recording& recording);
    // The recording gained a key.
    void Keep(const Recording& recording);
    // The game was closed: its recording, whole, once more.
    void Close(const Recording& recording);
    // The game ended: nothing is kept, so the next start offers nothing.
    void Remove();

  private:
    std::filesystem::path folder_;
    std::optional<RecordingFile> file_;
};

}  // namespace veldoria
