#include "platform/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace veldoria {

HeadlessHost::HeadlessHost(std::uint32_t startTicks) : ticks_(startTicks % kTicksPerDay) {}

std::uint32_t HeadlessHost::Ticks() {
    return ticks_;
}

void HeadlessHost::WaitForTick() {
    Advance(1);
}

namespace {

void LogSound(std::string& log, std::uint64_t tick, std::string_view kind, int hertz,
              double ticks) {
    // The length in ticks to six significant digits, as "%g" writes it.
    char length[32];
    std::snprintf(length, sizeof length, "%.6g", ticks);
    log += std::to_string(tick) + ' ' + std::string(kind) + ' ' + std::to_string(hertz) + ' ' +
           length + '\n';
}

}  // namespace

void HeadlessHost::Sound(int hertz, double ticks) {
    ++tones;
    lastFrequency = hertz;
    if (keepSounds_) LogSound(soundLog_, ticksPassed, "tone", hertz, ticks);
}

void HeadlessHost::Beep() {
    ++beeps;
    if (keepSounds_) LogSound(soundLog_, ticksPassed, "beep", kBeepHertz, kBeepTicks);
}

void HeadlessHost::FileProblem(const std::string& text) {
    if (std::find(fileProblems.begin(), fileProblems.end(), text) == fileProblems.end())
        fileProblems.push_back(text);
}

void HeadlessHost::Load(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps) {
        if (step.kind == ScriptStep::KeyAt) {
            timed_.push_back(step);
            timed_.back().ticks %= kTicksPerDay;
        } else if (step.kind == ScriptStep::KeyAtPoll) {
            polled_.push_back(step);
        } else if (step.kind == ScriptStep::Players || step.kind == ScriptStep::HandOver ||
                   step.kind == ScriptStep::Next) {
            continue;  // the game was set up or is checked with it: no key, no time
        } else if (step.kind == ScriptStep::Carry || step.kind == ScriptStep::Uncarried) {
            continue;  // what the run read: the replay's folder, not its keys
        } else {
            steps_.push_back(step);
        }
    }
    std::stable_sort(polled_.begin(), polled_.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.ticks < b.ticks; });
    ApplyClockSteps();
    PressTimedKeys();  // a key "at" the tick the clock stands on is pressed now
}

void HeadlessHost::Press(KeyEvent key) {
    ScriptStep step;
    step.kind = ScriptStep::Key;
    step.key = key;
    steps_.push_back(step);
}

std::optional<KeyEvent> HeadlessHost::TakeKey(KeyRead how) {
    if (how == KeyRead::Poll) {
        // Keys recorded at this look at the keyboard go into the buffer now.
        ++polls_;
        if (stillLimit_ != 0 && ++stillPolls_ > stillLimit_) throw ClockStoodStill{stillPolls_};
        while (!polled_.empty() && polled_.front().ticks <= polls_) {
            if (polled_.front().ticks == polls_) buffer_.push_back(polled_.front().key);
            polled_.pop_front();
        }
    }
    if (how != KeyRead::Flush && buffer_.empty()) ApplyPendingSteps();
    if (!buffer_.empty()) {
        const KeyEvent key = buffer_.front();
        buffer_.pop_front();
        stillPolls_ = 0;
        return key;
    }
    // Flush only empties the keyboard buffer: a scripted key is pressed
    // at the next read, so it is never in the buffer to be flushed.
    if (how == KeyRead::Flush) return std::nullopt;
    if (!steps_.empty() && steps_.front().kind == ScriptStep::Key) {
        const KeyEvent key = steps_.front().key;
        steps_.pop_front();
        ApplyClockSteps();
        stillPolls_ = 0;
        return key;
    }
    if (how == KeyRead::Poll) return std::nullopt;
    // The game waits and only timed keys are left: let the clock run to the
    // next of them.
    if (!timed_.empty()) {
        while (buffer_.empty()) Advance(1);
        const KeyEvent key = buffer_.front();
        buffer_.pop_front();
        return key;
    }
    throw ScriptEnded{};
}

bool HeadlessHost::KeysLeft() const {
    if (!buffer_.empty() || !timed_.empty() || !polled_.empty()) return true;
    return std::any_of(steps_.begin(), steps_.end(),
                       [](const ScriptStep& step) { return step.kind == ScriptStep::Key; });
}

void HeadlessHost::GoOnFrom(std::uint32_t tick, std::uint64_t polls) {
    ticks_ = tick % kTicksPerDay;
    polls_ = polls;
    PressTimedKeys();
}

void HeadlessHost::Advance(std::uint32_t ticks) {
    for (std::uint32_t i = 0; i < ticks; ++i) {
        ticks_ = (ticks_ + 1) % kTicksPerDay;
        ++ticksPassed;
        stillPolls_ = 0;
        PressTimedKeys();
        if (tickLimit_ != 0 && ticksPassed > tickLimit_) throw ScriptEnded{};
    }
}

void HeadlessHost::PressTimedKeys() {
    // Keys due at this tick go into the buffer in script order.
    auto due = std::stable_partition(timed_.begin(), timed_.end(), [this](const ScriptStep& step) {
        return step.ticks != ticks_;
    });
    for (auto it = due; it != timed_.end(); ++it) buffer_.push_back(it->key);
    timed_.erase(due, timed_.end());
}

void HeadlessHost::ApplyClockSteps() {
    while (!steps_.empty() && steps_.front().kind == ScriptStep::Clock) {
        ticks_ = steps_.front().ticks % kTicksPerDay;
        steps_.pop_front();
        PressTimedKeys();
    }
}

void HeadlessHost::ApplyPendingSteps() {
    while (!steps_.empty() && steps_.front().kind != ScriptStep::Key) {
        const ScriptStep step = steps_.front();
        steps_.pop_front();
        if (step.kind == ScriptStep::Wait) Advance(step.ticks);
        if (step.kind == ScriptStep::Clock) {
            ticks_ = step.ticks % kTicksPerDay;
            PressTimedKeys();
        }
    }
}

}  // namespace veldoria
