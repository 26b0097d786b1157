// Any bytes as what a device was sent: a script, a link or the packed text
// alone.  The reading either refuses with a reason or gives a script within
// the limit, and a script packed into a link reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/hand_over_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<std::string> script = veldoria::ScriptOfSent(text, why);
    if (!script) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (script->size() > veldoria::kHandOverLimit) std::abort();
    // The bytes themselves, packed and read back.
    const std::string bytes(text.substr(0, 4096));
    if (veldoria::FromBase64Url(veldoria::Base64Url(bytes), bytes.size()) != bytes) std::abort();
    const std::string link = veldoria::HandOverLink(bytes);
    if (veldoria::ScriptOfSent(link, why) != bytes) std::abort();
    return 0;
}
