// veldoria --replay FILE: a recording watched in the window, in a scratch
// directory of its own, so that it writes nothing to the player's files.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "frontend/sdl/options.h"
#include "frontend/sdl/speaker.h"
#include "frontend/sdl/video.h"
#include "platform/files.h"
#include "platform/key_script.h"

namespace veldoria::desktop {

// Why a file the window was given to read (a recording, a game sent on, at
// most 4 MiB each) could not be read, for a message after its name.
const char* WhyUnreadable(files::ReadStatus status);

// The recording's steps, or nothing after a message: a file that cannot be
// read, larger than 4 MiB, with a line that is no script line, empty (no
// key to replay, RecordingKeys), or one that reads a saved game it does
// not carry.
std::optional<std::vector<ScriptStep>> ReadRecording(const std::filesystem::path& file,
                                                     bool console);

// Play the recording from its first key to its last at the pace chosen,
// hold its last picture until a key, then show the chronicle until it is
// closed.  dir is the player's directory: its pictures are copied for the
// game, and screenshots, charts and records saved go there.  Returns the
// exit status.
int WatchRecording(const std::vector<ScriptStep>& steps, WatchPace pace,
                   const std::filesystem::path& dir, Video& video, Speaker& speaker, bool console);

}  // namespace veldoria::desktop
