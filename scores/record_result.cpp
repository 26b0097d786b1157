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

// Backups beside the score file: "VELDORIA.SCR.bak", then ".bak2" up to
// ".bak99".  An existing backup is never written over.
std::string BackupName(int n) {
    std::string name = std::string(kScoreFileName) + ".bak";
    if (n > 1) name += std::to_string(n);
    return name;
}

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
    for (int n = 1; n <= 99; ++n) {
        const std::string name = BackupName(n);
        if (NameTaken(game, name)) {
            if (game.input.ReadFile(name) == bytes) return true;
            continue;
        }
        if (game.input.WriteFile(name, bytes)) return true;
    }
    return false;
}

}  // namespace

Phase RecordResult(Game& game) {
    ScoreTable table;
    bool mayWrite = true;
    if (game.input.FILEEXISTS(kScoreFileName) == -1) {
        const std::optional<std::string> bytes = game.input.ReadFile(kScoreFileName);
        std::optional<ScoreTable> read;
        if (bytes) read = ParseScoreFile(*bytes);
        if (read) {
            table = *read;
        } else {
            // A file the game did not write whole starts a fresh table, but
            // only once its bytes are kept; one that cannot be read at all,
            // or whose backup fails, stays on disk exactly as it is.
            mayWrite = bytes && KeepDamagedScoreFile(game, *bytes);
        }
    }
    AddResult(table, game.state.Level, game.state.CurrentFaction == 1);
    // A write that fails leaves the old file as it was; the scoreboard still
    // shows this game's result.
    if (mayWrite) game.input.WriteFile(kScoreFileName, FormatScoreFile(table));
    game.state.ViewOnly = 0;
    return Scoreboard(game, table).next;
}

}  // namespace veldoria
