#include "frontend/recorder.h"

#include "platform/key_script.h"

namespace veldoria {

Recording::Recording(std::uint32_t startTick)
    : text_(
          "# A game of Veldoria: veldoria-headless --dir DIR --script FILE plays it again.\n"
          "clock " +
          ClockText(startTick) + "\n") {}

void Recording::Key(const KeyStamp& stamp, KeyEvent key) {
    if (stamp.poll > 0) {
        text_ += "poll " + std::to_string(stamp.poll) + " key " + KeyName(key) + "\n";
    } else {
        text_ += "at " + std::to_string(stamp.tick) + " key " + KeyName(key) + "\n";
    }
}

}  // namespace veldoria
