/*
 * Joins heading and screen words into one text, so a change in either sends the whole to the page.
 */
#include "frontend/web/live_text.h"

#include <utility>

#include "frontend/screen_text.h"
#include "frontend/web/imports.h"

namespace veldoria::web {

void LiveText::Frame(const Screen& screen) {
    std::string text = SpokenText(screen);
    if (heading) {
        if (const std::string line = heading(); !line.empty()) text = line + "\n" + text;
    }
    // said_ starts empty, so wordless first frames send nothing.
    if (text == said_) return;
    said_ = std::move(text);
    veldoria_web_screen_text(said_.c_str());
}

}  // namespace veldoria::web
