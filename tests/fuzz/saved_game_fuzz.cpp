// Outside bytes read as a saved game and as a score table.  Neither reader
// may crash, and whatever either accepts must be a value the game could have
// written: it formats back to bytes that read as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/save_file.h"
#include "scores/score_file.h"

namespace {

void CheckSavedGame(std::string_view bytes) {
    const auto saved = veldoria::ParseSavedGame(bytes);
    if (!saved) return;
    for (int c = 1; c <= veldoria::kCities; ++c)
        if (veldoria::FactionOfColour(saved->Colours[c]) == 0 || saved->Armies[c] < 0 ||
            saved->Armies[c] > veldoria::kMaxArmies)
            std::abort();
    if (veldoria::ParseSavedGame(veldoria::FormatSavedGame(*saved)) != saved) std::abort();
}

void CheckScoreFile(std::string_view bytes) {
    const auto table = veldoria::ParseScoreFile(bytes);
    if (!table) return;
    if (veldoria::ParseScoreFile(veldoria::FormatScoreFile(*table)) != table) std::abort();
    for (int level = 1; level <= veldoria::kScoreLevels; ++level)
        if (veldoria::ScoreRowText(level, table->Won[level], table->Lost[level]).empty())
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckSavedGame(bytes);
    CheckScoreFile(bytes);
    return 0;
}
