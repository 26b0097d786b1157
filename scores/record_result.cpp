// The end of a game: book it in the score table and show the scoreboard.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "game/phases.h"
#include "scores/score_file.h"
#include "scores/scoreboard.h"

namespace veldoria {

namespace {

// True when anything at all stands under the name, readable or not: an
// entry we cannot read may still be a backup, and is never written over.
bool NameTaken(const Game& game, const std::string& name) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(game.input.PathOf(name), error);
    return status.type() != std::filesystem::file_type::not_found;
}

// Keep a damaged score file's bytes for the player before a fresh table
// replaces it.  True once they are safe under a backup name (already kept
// counts); false when no backup could be written.
bool KeepDamagedScoreFile(Game& game, const std::string& bytes) {
    // An existing backup is never written over.
    for (int n = 1; n <= kScoreBackups; ++n) {
        const std::string name = ScoreBackupName(n);
        if (NameTaken(game, name)) {
            if (game.input.ReadFile(name, kScoreFileLimit) == bytes) return true;
            continue;
        }
        // The backup is as private as the file it keeps.
        if (game.input.WriteFile(name, bytes, kScoreFileName)) return true;
    }
    return false;
}

// The table to book this game in: the file's, or a fresh one when there is
// no file or a damaged one whose bytes are now kept.  mayWrite becomes false
// when the file must stay exactly as it is: it exists but cannot be read
// (FILEEXISTS alone would call it absent), it is larger than any table the
// game writes (its bytes are never held, so no backup can keep them), or its
// backup failed.
ScoreTable TableToBook(Game& game, bool& mayWrite) {
    mayWrite = true;
    const files::ReadResult file = game.input.Read(kScoreFileName, kScoreFileLimit);
    if (file.status == files::ReadStatus::Missing) return {};
    if (file.status != files::ReadStatus::Ok) {
        mayWrite = false;
        return {};
    }
    if (const std::optional<ScoreTable> read = ParseScoreFile(file.content)) return *read;
    mayWrite = KeepDamagedScoreFile(game, file.content);
    return {};
}

// The table as it stands, for the scoreboard only: nothing is written.
ScoreTable TableAsItStands(const Game& game) {
    const std::optional<std::string> bytes = game.input.ReadFile(kScoreFileName, kScoreFileLimit);
    const std::optional<ScoreTable> read = bytes ? ParseScoreFile(*bytes) : std::nullopt;
    return read.value_or(ScoreTable{});
}

// Book this game: read the table, add the result and write it back while
// holding the lock of the game's files, so a game ending at the same time in
// the same directory books its result before or after, never over this one.
// When the lock cannot be had, or the file cannot be written, the file stays
// as it was and the game is not recorded, as for any failed write; the
// table returned still holds the result, for the scoreboard.
ScoreTable BookResult(Game& game) {
    const files::UpdateLock lock = game.input.LockFiles();
    bool mayWrite = lock.held();
    ScoreTable table = mayWrite ? TableToBook(game, mayWrite) : TableAsItStands(game);
    AddResult(table, game.state.Level, game.state.CurrentFaction == 1);
    if (mayWrite) game.input.WriteFile(kScoreFileName, FormatScoreFile(table));
    return table;
}

}  // namespace

Phase RecordResult(Game& game) {
    // The table keeps the one-player games alone: a game of several people
    // books nothing and shows the table as it stands.
    const ScoreTable table = game.players.Several() ? TableAsItStands(game) : BookResult(game);
    game.state.ViewOnly = 0;
    return Scoreboard(game, table).next;
}

}  // namespace veldoria
