/*
 * Replays recorded steps through the headless host, handing control to the derived class after
 * each wait, key read and composed picture.
 */
#include "frontend/watch_host.h"

namespace veldoria {

namespace {

std::uint32_t FirstClock(const std::vector<ScriptStep>& steps) {
    // The first clock step wins; later ones don't count, and without one the clock starts at 0.
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::Clock) return step.ticks;
    return 0;
}

}  // namespace

WatchHost::WatchHost(const std::vector<ScriptStep>& steps, WatchPace pace)
    : inner_(FirstClock(steps)), pace_(pace), composed_(std::make_unique<Frame>()) {
    inner_.Load(steps);
}

void WatchHost::WaitForTick() {
    inner_.WaitForTick();
    Follow();
}

std::optional<KeyEvent> WatchHost::TakeKey(KeyRead how) {
    const std::optional<KeyEvent> key = inner_.TakeKey(how);
    // If this throws, the key already taken never reaches the game.
    Follow();
    return key;
}

void WatchHost::Present(const Screen& screen) {
    ComposeFrame(screen, *composed_);
    Composed();
}

void WatchHost::Sound(int hertz, double ticks) {
    if (pace_ == WatchPace::Recorded) Tone(hertz, ticks);
}

}  // namespace veldoria
