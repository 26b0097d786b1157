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
    const auto chronicle = veldoria::ParseChronicle(bytes);
    if (!chronicle) return 0;
    if (chronicle->turns.size() > veldoria::kChronicleTurnLimit) std::abort();
    for (const veldoria::ChronicleTurn& turn : chronicle->turns) {
        int cities = 0;
        for (int f = 1; f <= veldoria::kChronicleFactions; ++f) cities += turn.figures[f].cities;
        if (cities > veldoria::kChronicleCities || turn.faction < 1 ||
            turn.faction > veldoria::kChronicleFactions)
            std::abort();
    }
    if (veldoria::ParseChronicle(veldoria::FormatChronicle(*chronicle)) != chronicle) std::abort();
    return 0;
}
