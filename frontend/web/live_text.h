// The page's live text: what the game's screen says (its prompt, its
// dialog rows, the text screen), read from the screen's glyphs here in the
// game and handed to the page whenever it changes, for small screens and
// screen readers.
#pragma once

#include <functional>
#include <string>

#include "platform/screen.h"

namespace veldoria::web {

class LiveText {
  public:
    // A new frame of the game: the page gets its words if they changed.
    void Frame(const Screen& screen);
    // A line said before the screen's words when it is not empty (in a game
    // of several people, whose turn it is); none: the screen's words alone.
    std::function<std::string()> heading;

  private:
    std::string said_;  // what the page shows now
};

}  // namespace veldoria::web
