// The files a recording carries: the game's own files (the saved game, the
// score table, the record) as its run began with them, so the recording
// replays the same game in any folder.  Each is one head line of the key
// script, after the clock line and before the first key:
//   carry NAME LENGTH CHECK DATA
// NAME is one of the game's own file names (kCarriedNames), never a path;
// LENGTH the file's bytes; CHECK their FNV-1a 64 in 16 hex digits; DATA the
// bytes as a zlib stream in base64.  `carry none` says the run began with
// none of them.  A line that is damaged in any way is refused whole.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_names.h"

namespace veldoria {

struct CarriedFile {
    std::string name;   // one of kCarriedNames
    std::string bytes;  // the file as the run began with it
};

// The files a recording may carry, in the order the recorder writes them.
inline constexpr std::array<std::string_view, 3> kCarriedNames = {kSaveFileName, kScoreFileName,
                                                                  kChronicleFileName};
// The most bytes a carried file holds: as much as the largest file the game
// reads (the record), far more than a recording has room for.
inline constexpr std::size_t kCarriedFileLimit = 8 * 1024 * 1024;
// The head line of a run that began with none of the game's files.
inline constexpr std::string_view kCarryNone = "carry none";

// The head line that carries the file.
std::string CarryLine(const CarriedFile& file);

// What follows "carry " on a line: none, a file, or why it is refused.
struct CarryParse {
    bool none = false;
    CarriedFile file;
    std::string error;  // empty when the line is sound
};
CarryParse ParseCarry(std::string_view rest);

// Base64 (the standard alphabet, padded), and back: nothing for text that is
// not base64 or holds more than limit bytes.
std::string Base64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text, std::size_t limit);

}  // namespace veldoria
