// The files a recording carries, on both sides: the head lines a recording
// begins with (what the game's folder holds as the run begins), and the
// folder a replay plays in, holding the files carried in place of whatever
// the player's folder holds.  The player's own saved game, score table and
// record are never written by a replay.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/key_script.h"

namespace veldoria {

// The head lines of a recording of a run that begins in dir: a carry line
// for the saved game and the score table where dir holds them (as the game
// reads them: a file larger than the game reads is not carried), and for
// the record kept beside a saved game, unless it is too long for a
// recording; `carry none` when there is none of them.
std::vector<std::string> CarryLines(const std::filesystem::path& dir);

// Put the files the recording carries into dir, a replay's own scratch
// folder, and take away any of the game's files there that it does not
// carry; "" when done, else what failed (for a message).
std::string PutCarriedFiles(const std::filesystem::path& dir, const std::vector<ScriptStep>& steps);

// Why a watch refuses the recording, or "" when it does not: the recording
// says its run read a saved game it does not carry (another game changed it
// in the folder), so its keys would play another game.
std::string WatchRefusal(const std::vector<ScriptStep>& steps);

// A warning for a recording made before recordings carried their files
// whose first key answered the offer of a saved game (L, D or E: no level
// is chosen with these keys), or "": in a fresh folder it plays as another
// game.  It is still watched, as it always was.
std::string OldRecordingWarning(const std::vector<ScriptStep>& steps);

// The folder a script plays in.  A recording that carries its files plays in
// dir when dir holds none of the game's files (a fresh work folder): the
// files carried are put there, and the game's writes land there as for any
// script.  When dir holds any of them (a player's saved game, score table,
// record), it plays in a scratch folder of its own instead, holding dir's
// pictures and the files carried, removed when the PlayFolder goes: dir's
// files are then neither used nor written.  Any other script, and a
// recording that read a saved game it does not carry (WatchRefusal), plays
// in dir itself with what dir holds, as scripts always have.
class PlayFolder {
  public:
    PlayFolder(const std::filesystem::path& dir, const std::vector<ScriptStep>& steps);
    ~PlayFolder();
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;

    // Where the game plays.
    const std::filesystem::path& path() const { return path_; }
    // "" when the folder is ready, else why not (for a message).
    const std::string& problem() const { return problem_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path scratch_;  // empty when the script plays in dir
    std::string problem_;
};

}  // namespace veldoria
