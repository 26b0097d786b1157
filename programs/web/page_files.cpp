/*
 * Turns what the page left for the program into what the game takes: a downloaded pack becomes
 * picture files, and the address's options become settings, a player list and a hand-over flag.
 * Each function that needs the options reads and splits them afresh, so they share no state and
 * need no order of calls.
 */
#include "programs/web/page_files.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/picture_pack.h"
#include "frontend/web/imports.h"
#include "platform/files.h"

namespace veldoria::web {

namespace {

// Where pictures.js puts the pictures it downloaded.
constexpr const char* kDownloaded = "/pictures/packed";

// The options of the page's address, one "key = value" line each
// (page.js), with the players' line taken out into players when asked, and
// the hand-over's into handOver: who plays and how are no settings.
std::string AddressOptions(std::optional<std::string>* players = nullptr,
                           bool* handOver = nullptr) {
    // The first call only asks for the length; the second's room is size() + 1, counting the
    // string's own terminator, which may be overwritten only with 0.
    std::string options(static_cast<std::size_t>(veldoria_web_options(nullptr, 0)), '\0');
    veldoria_web_options(options.data(), static_cast<int>(options.size()) + 1);
    constexpr std::string_view kPlayers = "players = ";
    constexpr std::string_view kHandOver = "handover = ";
    std::string settings;
    for (std::size_t start = 0; start < options.size();) {
        // Without a further newline, find gives npos and min cuts it to size(), so an unterminated
        // last line still counts.
        const std::size_t end = std::min(options.find('\n', start), options.size());
        const std::string_view line = std::string_view(options).substr(start, end - start);
        if (line.substr(0, kPlayers.size()) == kPlayers) {
            // "players = a,b" gives "a,b"; a repeated line replaces the earlier one.
            if (players != nullptr) *players = std::string(line.substr(kPlayers.size()));
        } else if (line.substr(0, kHandOver.size()) == kHandOver) {
            if (handOver != nullptr) *handOver = true;
        } else {
            settings.append(line).append("\n");
        }
        start = end + 1;
    }
    return settings;
}

}  // namespace

void WritePictures(const std::filesystem::path& dir) {
    const files::ReadResult pack = files::ReadWhole(kDownloaded, kPicturePackSize);
    // A missing pack ends here silently; only one that was read but fails to unpack is reported.
    if (pack.status != files::ReadStatus::Ok) return;
    if (!UnpackPictures(pack.content, dir))
        Complain("the pictures the page downloaded are damaged");
}

Settings ForThisRun(const Settings& kept) {
    const ParsedSettings parsed = ParseSettings(AddressOptions(), kept);
    for (const std::string& problem : parsed.problems) {
        Complain("the page address's option, " + problem + " (ignored)");
    }
    return parsed.settings;
}

std::optional<std::string> PlayersOfThisVisit() {
    // An empty list in the address gives an empty string, not nothing.
    std::optional<std::string> players;
    AddressOptions(&players);
    return players;
}

bool HandOverOfThisVisit() {
    bool asked = false;
    AddressOptions(nullptr, &asked);
    return asked;
}

void Complain(std::string_view text) {
    std::fputs(("veldoria: " + std::string(text) + "\n").c_str(), stderr);
}

}  // namespace veldoria::web
