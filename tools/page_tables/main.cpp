// Writes the game's tables that the page's scripts use, as the first of
// them:
//   veldoria-page-tables FILE
// the physical keys (frontend/physical_keys.h), the US keyboard's scan code
// of each printable character (platform/us_keyboard.h), the gamepad's button
// numbers (frontend/pad_button.h), the chronicle's orders
// (frontend/chronicle_control.h), the factions a person may play
// (game/players.h) and the texts the page says as the window does
// (session/resume.h).  The page thus has no table of its own to drift from
// the game's.
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "frontend/chronicle_control.h"
#include "frontend/pad_button.h"
#include "frontend/physical_keys.h"
#include "game/players.h"
#include "platform/files.h"
#include "platform/island_numbers.h"
#include "platform/us_keyboard.h"
#include "session/resume.h"

namespace {

using veldoria::PadButton;
using Order = veldoria::ChronicleControl::Order;

// Every button by the name the page's scripts use for it.
constexpr std::pair<std::string_view, PadButton> kButtons[] = {
    {"A", PadButton::A},
    {"B", PadButton::B},
    {"X", PadButton::X},
    {"Y", PadButton::Y},
    {"leftShoulder", PadButton::LeftShoulder},
    {"rightShoulder", PadButton::RightShoulder},
    {"back", PadButton::Back},
    {"start", PadButton::Start},
    {"up", PadButton::Up},
    {"down", PadButton::Down},
    {"left", PadButton::Left},
    {"right", PadButton::Right},
};

constexpr std::pair<std::string_view, Order> kOrders[] = {
    {"none", Order::None},
    {"close", Order::Close},
    {"saveChart", Order::SaveChart},
    {"saveRecord", Order::SaveRecord},
};

std::string Number(int n) {
    return std::to_string(n);
}

// The text as a JavaScript string in single quotes.
std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

std::string Script() {
    std::string out =
        "// The game's tables for the page's scripts, written from the game's own by\n"
        "// veldoria-page-tables when the page is built: change those, not this.  It\n"
        "// comes first of the page's scripts and makes the page's one namespace,\n"
        "// Veldoria, which each of the others adds its part to.\n"
        "var Veldoria = {tables: {\n"
        "  // The physical keys the game sees, by the browser's name for each:\n"
        "  // [PC scan code, the character when the key types none, 1 when the page\n"
        "  // leaves the key to the browser].\n"
        "  keys: {\n";
    for (const veldoria::PhysicalKey& key : veldoria::PhysicalKeys()) {
        if (key.code.empty()) continue;
        out += "    " + std::string(key.code) + ": [" + Number(key.scan) + ", " +
               Number(key.character) + ", " + Number(key.browserKeeps ? 1 : 0) + "],\n";
    }
    out +=
        "  },\n"
        "  // The scan code of the US key that types each printable character, from\n"
        "  // ' ' on.\n"
        "  usScans: [";
    for (char c = veldoria::kFirstPrintable; c <= veldoria::kLastPrintable; ++c) {
        if (c != veldoria::kFirstPrintable) out += ", ";
        out += Number(veldoria::UsScanCodeOf(c));
    }
    out +=
        "],\n"
        "  // The gamepad's buttons, numbered as the standard layout numbers them.\n"
        "  padButtons: {";
    for (const auto& [name, button] : kButtons) {
        if (name != kButtons[0].first) out += ", ";
        out += std::string(name) + ": " + Number(static_cast<int>(button));
    }
    out +=
        "},\n"
        "  // What a key or a button of the chronicle's view asks of the page.\n"
        "  chronicleOrders: {";
    for (const auto& [name, order] : kOrders) {
        if (name != kOrders[0].first) out += ", ";
        out += std::string(name) + ": " + Number(static_cast<int>(order));
    }
    out +=
        "},\n"
        "  // The factions, 1 to 4: the name --players and ?players= know each by,\n"
        "  // its name, its colour's number and 1 for the one a person always plays.\n"
        "  factions: [";
    const veldoria::Players alone;
    for (int f = 1; f <= veldoria::kFactions; ++f) {
        if (f != 1) out += ", ";
        out += "{key: '" + std::string(veldoria::PlayerKey(f)) + "', name: '" +
               veldoria::FactionName[static_cast<std::size_t>(f)] +
               "', colour: " + Number(veldoria::FactionColour[static_cast<std::size_t>(f)]) +
               ", always: " + Number(alone.IsPerson(f) ? 1 : 0) + "}";
    }
    out +=
        "],\n"
        "  // What the page says in the window's words.\n"
        "  texts: {resumeOffer: " +
        Quoted(veldoria::kResumeOffer) + "},\n}};\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: veldoria-page-tables FILE\n";
        return 2;
    }
    if (!veldoria::files::WriteWhole(argv[1], Script())) {
        std::cerr << "veldoria-page-tables: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
