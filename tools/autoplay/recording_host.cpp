#include "tools/autoplay/recording_host.h"

#include <cstdio>
#include <stdexcept>

#include "platform/key_script.h"

namespace veldoria::autoplay {

RecordingHost::RecordingHost(std::uint32_t startTicks, Strategy& strategy,
                             const std::string& clockText)
    : HeadlessHost(startTicks), strategy_(strategy), ticks_(startTicks % kTicksPerDay) {
    const bool given = !clockText.empty() && ParseClock(clockText) == ticks_;
    script_ = "clock " + (given ? clockText : ClockText(ticks_)) + "\n";
}

std::optional<KeyEvent> RecordingHost::TakeKey(KeyRead how) {
    // Nothing is ever waiting in the buffer: every key is pressed at the
    // read that takes it.
    if (how == KeyRead::Flush || (how == KeyRead::Poll && game_ == nullptr)) {
        readFoundNothing_ = true;
        return std::nullopt;
    }
    if (game_ == nullptr) throw std::logic_error("the recording host has no game attached");
    if (how == KeyRead::Poll) {
        // A polled key must be the next key a replay finds at this tick.
        std::optional<KeyPress> press;
        if (!readFoundNothing_) press = strategy_.Next(*game_, Read::Poll);
        if (!press) {
            readFoundNothing_ = true;
            return std::nullopt;
        }
        Record(press->key);
        return press->key;
    }
    const std::optional<KeyPress> press = strategy_.Next(*game_, Read::Wait);
    if (!press) throw ScriptEnded{};
    // A replay lets the clock run until the key's tick, so the thinking
    // time passes exactly as it does here.
    std::uint32_t think = press->thinkTicks;
    if (readFoundNothing_ && think == 0) think = 1;
    Advance(think);
    Record(press->key);
    return press->key;
}

void RecordingHost::Advance(std::uint32_t ticks) {
    for (std::uint32_t i = 0; i < ticks; ++i) {
        ticks_ = (ticks_ + 1) % kTicksPerDay;
        ++ticksPassed;
        readFoundNothing_ = false;
        if (maxTicks_ != 0 && ticksPassed > maxTicks_) throw ScriptEnded{};
    }
}

void RecordingHost::Record(KeyEvent key) {
    script_ += "at " + std::to_string(ticks_) + " key " + KeyName(key) + "\n";
    ++keys_;
}

}  // namespace veldoria::autoplay
