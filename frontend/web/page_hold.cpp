#include "frontend/web/page_hold.h"

#include <emscripten/emscripten.h>

#include "frontend/web/imports.h"

namespace veldoria::web {

namespace {

ClockHold* g_hold = nullptr;

}  // namespace

void ShareHold(ClockHold* hold) {
    g_hold = hold;
}

}  // namespace veldoria::web

// What the page calls for the hold.  Each returns at once (the game may be
// asleep in one of its waits when they run); the page wakes the game when
// it lets go.
extern "C" {

// Hold the game (on 1) or let go of it (0), for the chronicle (why 0) or
// for the page's own reason (why 1).
EMSCRIPTEN_KEEPALIVE void veldoria_web_hold(int on, int why) {
    using veldoria::HoldReason;
    if (veldoria::web::g_hold == nullptr) return;
    veldoria::web::g_hold->Hold(why == 0 ? HoldReason::Chronicle : HoldReason::Page, on != 0,
                                veldoria_web_seconds_of_day());
}

// 1 while the game is held.
EMSCRIPTEN_KEEPALIVE int veldoria_web_held() {
    return veldoria::web::g_hold != nullptr && veldoria::web::g_hold->Held() ? 1 : 0;
}

// The game's time of day: real time less the time it was held.
EMSCRIPTEN_KEEPALIVE double veldoria_web_game_seconds() {
    const double now = veldoria_web_seconds_of_day();
    return veldoria::web::g_hold != nullptr ? veldoria::web::g_hold->Seconds(now) : now;
}

}  // extern "C"
