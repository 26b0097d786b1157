// A recording of a desktop game as a script for the headless runner: the
// starting clock, then every key the game took with the moment it entered
// the keyboard buffer.  `veldoria-headless --script FILE` plays it again
// exactly.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"
#include "platform/sdl/host.h"

namespace veldoria::desktop {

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

}  // namespace veldoria::desktop
