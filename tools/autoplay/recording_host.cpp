#include "tools/autoplay/recording_host.h"

#include <cstdio>
#include <stdexcept>

#include "platform/headless/script.h"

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

std::string KeyName(KeyEvent key) {
    if (key.character > 32 && key.character < 127) {
        const std::string name(1, static_cast<char>(key.character));
        if (KeyByName(name) == key) return name;
    }
    for (const char* name : {"Enter", "Space", "Esc", "Backspace", "Tab"})
        if (KeyByName(name) == key) return name;
    return std::to_string(key.character) + ":" + std::to_string(key.scan);
}

std::string ClockText(std::uint32_t ticks) {
    ticks %= kTicksPerDay;
    // About 5.5 hundredths of a second to a tick: the hundredths nearest the
    // tick, then the first of its neighbours that reads back as the tick.
    const long long guess = static_cast<long long>(ticks) * 6553600 / 1193182;
    for (long long h = guess - 3; h <= guess + 8; ++h) {
        if (h < 0 || h >= 8640000) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", h / 360000,
                      h / 6000 % 60, h / 100 % 60, h % 100);
        if (ParseClock(text) == ticks) return text;
    }
    return "23:59:59.99";  // the last tick of the day, where late times all fall
}

}  // namespace veldoria::autoplay
