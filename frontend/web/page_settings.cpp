#include "frontend/web/page_settings.h"

#include <emscripten/emscripten.h>

#include "frontend/palettes.h"
#include "frontend/web/imports.h"

namespace veldoria::web {

namespace {

// The page's settings, for the exported functions below.
PageSettings* g_settings = nullptr;

std::array<std::uint32_t, 16> ColoursOf(const Settings& settings) {
    const auto palette = PaletteByName(settings.palette);
    return palette ? palette->colours : kEgaPalette;
}

}  // namespace

PageSettings::PageSettings(KeptSettings& kept) : kept_(kept), colours_(ColoursOf(kept.run())) {
    g_settings = this;
    TellPage();
}

PageSettings::~PageSettings() {
    if (g_settings == this) g_settings = nullptr;
}

void PageSettings::Service() {
    kept_.SaveChanges();
}

bool PageSettings::Change(const std::string& key, const std::string& value) {
    // The page has no window of its own to size or to start in full screen.
    if (key == "width" || key == "height" || key == "fullscreen") return false;
    const ParsedSettings parsed = ParseSettings(key + " = " + value, kept_.run());
    if (!parsed.problems.empty()) return false;
    if (parsed.settings == kept_.run()) return true;
    kept_.Change(parsed.settings);
    const auto colours = ColoursOf(kept_.run());
    const bool recolour = colours != colours_;
    colours_ = colours;
    TellPage();
    if (changed) changed();
    if (recolour && redraw) redraw();
    return true;
}

void PageSettings::TellPage() const {
    // The names are the settings file's words, string literals all.
    const Settings& run = kept_.run();
    veldoria_web_settings(ScaleModeName(run.scale).data(), run.palette.c_str(), run.volume,
                          run.mute ? 1 : 0, KeypadModeName(run.keypad).data(), run.gamepad ? 1 : 0,
                          colours_.data());
}

}  // namespace veldoria::web

// What the page calls.  Each returns at once (none may yield: the game may
// be asleep in one of its waits when they run).
extern "C" {

// One setting changed by the page's controls: 1 taken, 0 refused.
EMSCRIPTEN_KEEPALIVE int veldoria_web_change(const char* key, const char* value) {
    using veldoria::web::g_settings;
    return g_settings != nullptr && g_settings->Change(key, value) ? 1 : 0;
}

// The name of palette i (a string literal), or null past the last.
EMSCRIPTEN_KEEPALIVE const char* veldoria_web_palette_name(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= veldoria::kPalettes.size()) return nullptr;
    return veldoria::kPalettes[static_cast<std::size_t>(i)].name.data();
}

}  // extern "C"
