// The chronicle in the page: the game's record and its view, for the
// functions the page calls (never through ccall, and none of them sleeps,
// so the page may call them while the game waits).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "frontend/chronicle_control.h"
#include "frontend/chronicle_view.h"
#include "game/game.h"
#include "session/chronicler.h"

namespace veldoria::web {

struct PageChronicle {
    const Game* game = nullptr;
    const Chronicler* chronicler = nullptr;
    // The palette chosen, as the page shows the game in it.
    std::function<std::array<std::uint32_t, 16>()> colours;

    // The view's state while it is open, and its picture.
    Chronicle record;
    ChronicleControl control;
    std::optional<ChronicleView> view;
    RgbaImage image;
    ChronicleLayout layout;
    std::string csv;            // the last export, valid until the next
    std::array<int, 4> band{};  // the slider's band as last asked for
};

// The page's chronicle while main runs (nothing before and after).
void ShareChronicle(PageChronicle* chronicle);

}  // namespace veldoria::web
