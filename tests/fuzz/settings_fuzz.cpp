// Outside bytes read as the settings file, which players edit by hand.  The
// reader may not crash; whatever it makes of the bytes, the file the game
// would write back (the settings within their limits, the player's comments
// and the lines not understood kept as comments) must read again as the
// same settings with nothing reported, so a change is always kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const veldoria::ParsedSettings parsed = veldoria::ParseSettings(bytes);
    if (parsed.problems.size() != parsed.badLines.size()) std::abort();

    const veldoria::Settings kept = veldoria::WithinLimits(parsed.settings);
    std::vector<std::string> lines = parsed.comments;
    for (const std::string& line : parsed.badLines) lines.push_back("# " + line);
    const veldoria::ParsedSettings again =
        veldoria::ParseSettings(veldoria::SettingsText(kept, lines));
    if (!again.problems.empty() || !again.badLines.empty()) std::abort();
    if (again.settings != kept) std::abort();
    return 0;
}
