/*
 * Builds one JSON text that gives the page the offsets of the shared arrays. LayoutsJson opens the
 * outer object, AddLayout appends one inner object per array to the same string, and the last
 * brace closes it. Names go in unescaped, so they must hold no quotes or backslashes.
 */
#include "frontend/web/shared_layouts.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace veldoria::web {

namespace {

using Fields = std::initializer_list<std::pair<std::string_view, long long>>;

void AddLayout(std::string& out, std::string_view name, Fields fields) {
    // A length above 1 means an object already follows the opening brace, so out must arrive
    // holding at least that brace.
    out += out.size() > 1 ? ",\"" : "\"";
    out += name;
    out += "\":{";
    bool first = true;
    for (const auto& [field, value] : fields) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += field;
        out += "\":";
        out += std::to_string(value);
    }
    out += '}';
}

}  // namespace

namespace shared {

std::string LayoutsJson() {
    std::string out = "{";
    AddLayout(out, "view",
              {{"pictureX", View::kPictureX},
               {"pictureY", View::kPictureY},
               {"pictureW", View::kPictureW},
               {"pictureH", View::kPictureH},
               {"mode", View::kMode},
               {"padX", View::kPadX},
               {"padY", View::kPadY},
               {"padW", View::kPadW},
               {"padH", View::kPadH},
               {"padTall", View::kPadTall},
               {"keys", View::kKeys},
               {"keyStride", View::kKeyStride},
               {"keyCount", View::kKeyCount},
               {"size", static_cast<long long>(View::kSize)}});
    // With eight bars of four from 3, key comes out as 35 and size as 36.
    AddLayout(out, "pointer",
              {{"shown", Pointer::kShown},
               {"x", Pointer::kX},
               {"y", Pointer::kY},
               {"bars", Pointer::kBars},
               {"barStride", Pointer::kBarStride},
               {"barCount", Pointer::kBarCount},
               {"key", Pointer::kKey},
               {"size", static_cast<long long>(Pointer::kSize)}});
    // The last four are offsets within one key's entry: key 2's scan code is at 1 + 4 * 2 + 1 =
    // 10.
    AddLayout(out, "keypad",
              {{"count", Keypad::kCount},
               {"keys", Keypad::kKeys},
               {"keyStride", Keypad::kKeyStride},
               {"character", Keypad::kCharacter},
               {"scan", Keypad::kScan},
               {"cap", Keypad::kCap},
               {"capLength", Keypad::kCapLength}});
    out += '}';
    return out;
}

}  // namespace shared

}  // namespace veldoria::web
