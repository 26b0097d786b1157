/*
 * Sends the game's host calls to the replay or to the live host, as replaying_ says. Only
 * WaitForTick and TakeKey ask Live(), so the switch comes when the game next waits or looks for a
 * key, before that call is answered. Present and Waiting keep what they were last given, so that
 * the switch can hand it to the live host.
 */
#include "frontend/replay_then_live.h"

#include <utility>

namespace veldoria {

namespace {

// The first clock step wherever it stands in the list, or 0 when there is none.
std::uint32_t FirstClock(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::Clock) return step.ticks;
    return 0;
}

}  // namespace

ReplayThenLive::ReplayThenLive(Host& live, GoOn goOn, const std::vector<ScriptStep>& kept)
    : live_(live), goOn_(std::move(goOn)), replay_(FirstClock(kept)) {
    replay_.Load(kept);
}

bool ReplayThenLive::Live() {
    if (!replaying_) return true;
    if (replay_.KeysLeft()) return false;
    // Every kept key is taken: from here on the game is played, from the
    // tick and the look at the keyboard the replay reached.
    replaying_ = false;
    if (onLive != nullptr) onLive->GoesLive();
    // Before any call on live_: from here Ticks() answers with the live clock, which has to
    // continue from the replay's.
    goOn_(replay_.Ticks(), replay_.Polls());
    if (waiting_) live_.Waiting(*waiting_);
    if (last_ != nullptr) live_.Present(*last_);
    return true;
}

std::uint32_t ReplayThenLive::Ticks() {
    return replaying_ ? replay_.Ticks() : live_.Ticks();
}

void ReplayThenLive::WaitForTick() {
    if (Live()) {
        live_.WaitForTick();
    } else {
        replay_.WaitForTick();
    }
}

std::optional<KeyEvent> ReplayThenLive::TakeKey(KeyRead how) {
    return Live() ? live_.TakeKey(how) : replay_.TakeKey(how);
}

void ReplayThenLive::Present(const Screen& screen) {
    // Only the address is kept, so the screen must outlive the replay; the switch shows what it
    // holds by then.
    last_ = &screen;
    if (!replaying_) live_.Present(screen);
}

void ReplayThenLive::Sound(int hertz, double ticks) {
    if (replaying_) {
        replay_.Sound(hertz, ticks);
    } else {
        live_.Sound(hertz, ticks);
    }
}

void ReplayThenLive::Beep() {
    if (replaying_) {
        replay_.Beep();
    } else {
        live_.Beep();
    }
}

void ReplayThenLive::Waiting(const KeyWait& wait) {
    waiting_ = wait;
    if (!replaying_) live_.Waiting(wait);
}

}  // namespace veldoria
