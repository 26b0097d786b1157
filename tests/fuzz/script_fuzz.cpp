// Any bytes as a key script: the parser either gives steps or names the bad
// line (a carried file's damaged data included), and the headless host plays
// whatever it accepted without hanging.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/headless_host.h"
#include "platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    veldoria::KeyByName(text);
    veldoria::ParseClock(text);
    std::vector<veldoria::ScriptStep> steps;
    try {
        steps = veldoria::ParseScript(text);
    } catch (const veldoria::ScriptError& error) {
        if (error.line < 1) std::abort();
        return 0;
    }
    // The files carried were unpacked whole and checked by the parse.
    for (const veldoria::CarriedFile& file : veldoria::CarriedFiles(steps))
        if (file.bytes.size() > veldoria::kCarriedFileLimit) std::abort();
    veldoria::HeadlessHost host(static_cast<std::uint32_t>(size) * 7919);
    host.LimitTicks(5000);
    host.Load(steps);
    using Read = veldoria::Host::KeyRead;
    const Read reads[] = {Read::Wait, Read::Poll, Read::Flush};
    try {
        for (std::size_t i = 0;; ++i) {
            host.TakeKey(reads[i % 3]);
            if (i % 5 == 0) host.WaitForTick();
            if (host.Ticks() >= veldoria::kTicksPerDay) std::abort();
            if (i > steps.size() * 2 + 5000) break;
        }
    } catch (const veldoria::ScriptEnded&) {
    }
    return 0;
}
