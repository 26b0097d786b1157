// A recording of a game played on a real-time host (the desktop window, the
// web page) as a script for the headless runner: the
// starting clock, then every key the game took with the moment it entered
// the keyboard buffer.  `veldoria-headless --script FILE` plays it again
// exactly.
#pragma once

#include <cstdint>
#include <string>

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
    // One key the game took.
    void Key(const KeyStamp& stamp, KeyEvent key);
    // The script so far.
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace veldoria
