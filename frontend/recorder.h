// A recording of a game played on a real-time host (the desktop window, the
// web page) as a script for the headless runner: the
// starting clock, then every key the game took with the moment it entered
// the keyboard buffer.  `veldoria-headless --script FILE` plays it again
// exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/host.h"

namespace veldoria {

// The moment a key entered the game's keyboard buffer: when the clock reached
// tick, or, with poll above 0, at the game's poll-th look at the keyboard
// with POLLKEY (while the clock stood still, as it does in a fast game).
struct KeyStamp {
    std::uint32_t tick = 0;
    std::uint64_t poll = 0;
};

class Recording {
  public:
    explicit Recording(std::uint32_t startTick);
    // A recording that goes on from a kept one (a resumed game): the kept
    // text whole, head and keys, then every key the game takes from here.
    static Recording GoingOn(std::string kept);
    // A directive of the recording's head (what the game began with, who
    // plays), one line without its newline, written after the clock line and
    // before the first key.  Ignored once a key is recorded: the head is
    // what a replay reads before the game starts.
    void Directive(std::string_view line);
    // The run read one of the game's files (a name of kCarriedNames) other
    // than the recording carries it or the game itself wrote it: another
    // game changed it in the folder.  Said once a file, wherever the
    // recording stands, so no replay shows the recording as another game.
    void Uncarried(std::string_view name);
    // One key the game took.
    void Key(const KeyStamp& stamp, KeyEvent key);
    // The script so far.
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
    bool keyed_ = false;     // a key is recorded: the head is closed
    std::string uncarried_;  // the names said uncarried, each with a blank behind
};

// What a recording gained since it was last sent on, for a host that keeps
// its own copy by adding each part to what it has (the page): a key costs
// the length of its own line, however long the game.
class RecordingTail {
  public:
    // The text added since the last call; the whole text at the first.
    std::string_view Added(const Recording& recording);

  private:
    std::size_t sent_ = 0;
};

// A recording kept in a file as the game goes, so a game that is killed or
// crashes keeps every key up to the last one taken.
class RecordingFile {
  public:
    // Claim the file for a recording before the game starts, by the rule of
    // every output (files.h): refused (the reason, for a message) when the
    // rule refuses what stands there, which is never touched, or when no
    // file can be written there; empty once the file holds an empty
    // recording, or when the name is a FIFO or a device to write into.
    static std::string Claim(const std::filesystem::path& file);

    // Write the recording so far whole (the header), then keep adding to it;
    // into a FIFO or a device, the header and then each key once.
    RecordingFile(const std::filesystem::path& file, const Recording& recording);
    // Add what the recording gained since the last Keep at the file's end.
    void Keep(const Recording& recording);
    // Write the whole recording once more, whole or not at all, at the end of
    // the game; false when it could not be written.
    bool Finish(const Recording& recording);

  private:
    std::filesystem::path file_;
    std::unique_ptr<files::GrowingFile> growing_;  // none once an append failed
    std::size_t kept_ = 0;                         // the length of the text in the file
    bool stream_ = false;                          // a FIFO or a device, written into
    bool failed_ = false;                          // a stream lost part of the recording
};

}  // namespace veldoria
