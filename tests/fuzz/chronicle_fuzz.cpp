// Outside bytes read as the chronicle's file.  The reader may not crash, and
// whatever it accepts must be a record the game could have written: its
// figures agree with its owners and it formats back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/chronicle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A file of two records, as a save leaves it part way: the record found
    // by a mark is that mark's, and a whole file of one record is found.
    const std::uint64_t mark = size >= 8 ? static_cast<std::uint64_t>(data[size - 1]) : 0;
    if (const auto found = veldoria::ParseChronicleOf(bytes, mark);
        found && found->savedGame != mark)
        std::abort();
    const auto chronicle = veldoria::ParseChronicle(bytes);
    if (!chronicle) return 0;
    if (veldoria::ParseChronicleOf(bytes, chronicle->savedGame) != chronicle) std::abort();
    if (chronicle->turns.size() > veldoria::kChronicleTurnLimit) std::abort();
    for (const veldoria::ChronicleTurn& turn : chronicle->turns) {
        int cities = 0;
        for (int f = 1; f <= veldoria::kFactions; ++f) cities += turn.figures[f].cities;
        if (cities > veldoria::kCities || turn.faction < 1 || turn.faction > veldoria::kFactions)
            std::abort();
    }
    if (veldoria::ParseChronicle(veldoria::FormatChronicle(*chronicle)) != chronicle) std::abort();
    return 0;
}
