#include "programs/web/page_hand_over.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "frontend/web/imports.h"
#include "platform/files.h"
#include "programs/web/page_files.h"
#include "session/hand_over.h"

namespace veldoria::web {

namespace {

// Where handover.js lays out what the visit was sent.
constexpr const char* kSentFile = "/veldoria-sent/sent.txt";

}  // namespace

std::optional<std::variant<OpenedHandOver, std::string>> OpenSentGame(
    const std::filesystem::path& dir) {
    files::ReadResult read = files::ReadWhole(kSentFile, kHandOverLimit);
    switch (read.status) {
        case files::ReadStatus::Missing:
            return std::nullopt;
        case files::ReadStatus::TooLarge:
            return std::string("This game cannot be opened: it is larger than 4 MiB.");
        case files::ReadStatus::Unreadable:
            return std::string("This game cannot be opened: the page could not read it.");
        case files::ReadStatus::Ok:
            break;
    }
    return OpenHandOver(read.content, dir);
}

HandOverOffer::HandOverOffer(Host& host, PlayedGame& played, std::filesystem::path dir)
    : host_(host), played_(played), dir_(std::move(dir)) {}

void HandOverOffer::Waiting(const KeyWait& wait) {
    const int due = HandOverDue(played_.game, wait);
    if (due == offered_) return;
    offered_ = due;
    if (due == 0) {
        toKeep_.reset();
        veldoria_web_hand_over_due("", 0);
        return;
    }
    std::string script = HandOverScript(played_.recording, due, host_.Ticks());
    const std::string link = HandOverLink(script);
    veldoria_web_hand_over_due(link.c_str(), due);
    toKeep_ = std::move(script);
}

void HandOverOffer::Service() {
    if (!toKeep_) return;
    const std::string script = std::move(*toKeep_);
    toKeep_.reset();
    const auto read = ReadHandOver(script);
    const HandOver* handOver = std::get_if<HandOver>(&read);
    if (handOver == nullptr) {
        Complain("the hand-over made here does not read back: " + std::get<std::string>(read));
        return;
    }
    const std::filesystem::path folder = MakeGameFolder(dir_, handOver->id);
    if (folder.empty() || !KeepHandOver(folder, *handOver))
        veldoria_web_notice("The game sent on could not be kept on this device.");
}

}  // namespace veldoria::web

extern "C" {
// What the page was given to open as a game sent to it (a link, a page
// address with one, a plain script): its link's part, "#game=DATA",
// copied into out (at most size bytes with the closing 0), and its length;
// or -1 and why it is no game sent on, copied into why.  Reads and checks
// only (no replay), so it never sleeps.
EMSCRIPTEN_KEEPALIVE int veldoria_web_hand_over_link(const char* bytes, std::size_t length,
                                                     char* out, int size, char* why, int whySize) {
    const auto read = veldoria::ReadHandOver(std::string_view(bytes, length));
    const auto copy = [](const std::string& text, char* to, int room) {
        if (room <= 0) return;
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(room - 1));
        text.copy(to, n);
        to[n] = '\0';
    };
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        copy(*refusal, why, whySize);
        return -1;
    }
    const std::string link = veldoria::HandOverLink(std::get<veldoria::HandOver>(read).script);
    copy(link, out, size);
    return static_cast<int>(link.size());
}
}
