// Watching a recording on the page.
#include "programs/web/page_watch.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "frontend/palettes.h"
#include "frontend/settings.h"
#include "frontend/web/imports.h"
#include "frontend/web/watch_imports.h"
#include "frontend/web/web_watch_host.h"
#include "platform/key_script.h"
#include "programs/web/page_chronicle.h"
#include "programs/web/page_files.h"
#include "session/carried.h"
#include "session/play.h"
#include "session/players_setup.h"

namespace veldoria::web {

namespace {

// The watch's scratch directory, in the page's memory only (storage.js
// keeps only /veldoria in the browser's storage).
constexpr const char* kWatchDir = "/watch";
// The longest recording watched: far more than any game needs (as the
// window's watch).
constexpr std::size_t kRecordingLimit = 4 * 1024 * 1024;
// Why a recording without keys is refused.
constexpr const char* kEmpty = "it holds no key to replay";
// How long the page sleeps at a time once the recording is over.
constexpr int kHoldMs = 60000;

WatchPace PaceOf(int pace) {
    if (pace == 1) return WatchPace::Fast;
    if (pace == 2) return WatchPace::Instant;
    return WatchPace::Recorded;
}

int Watch(const std::vector<ScriptStep>& steps, WatchPace pace) {
    std::error_code ec;
    std::filesystem::create_directories(kWatchDir, ec);
    WritePictures(kWatchDir);
    // The files the recording carries, in place of any a watch before left.
    if (const std::string problem = PutCarriedFiles(kWatchDir, steps); !problem.empty()) {
        Complain(problem);
        veldoria_web_watched(1, "");
        return 1;
    }
    // In the colours the player chose on this page, or those its address
    // asks for.
    const std::optional<Palette> palette =
        PaletteByName(ForThisRun(SettingsStore(kGameDir).Load()).palette);
    const std::array<std::uint32_t, 16> colours = palette ? palette->colours : kEgaPalette;
    WebWatchHost host(steps, pace, colours);
    WatchedGame watched(host, kWatchDir, [&host] { host.TurnEnded(); });
    if (std::string why; !watched.SetPlayers(steps, why)) {
        veldoria_web_watched(2, why.c_str());
        return 2;
    }
    // In a game of several people the live text says whose turn it is, as
    // in play.
    host.liveText().heading = [&watched] { return TurnOf(watched.game); };
    PageChronicle chronicle;
    chronicle.game = &watched.game;
    chronicle.chronicler = &watched.chronicler;
    chronicle.colours = [colours] { return colours; };
    ShareChronicle(&chronicle);
    int status = 0;
    try {
        watched.Play([&host] { host.ShowLastPicture(); });
    } catch (const std::exception& e) {
        Complain(e.what());
        status = 1;
    }
    veldoria_web_watched(status, "");
    if (status == 0) {
        // The last picture stays, and the game with it, so that F4 still
        // shows the record as the recording left it.
        for (;;) veldoria_web_wait(kHoldMs, 0);
    }
    ShareChronicle(nullptr);
    return status;
}

}  // namespace

int WatchIfAsked() {
    const int length = veldoria_web_watch_recording(nullptr, 0);
    if (length < 0) return -1;
    if (static_cast<std::size_t>(length) > kRecordingLimit) {
        veldoria_web_watched(2, "it is larger than 4 MiB");
        return 2;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    veldoria_web_watch_recording(text.data(), length + 1);
    std::vector<ScriptStep> steps;
    try {
        steps = ParseScript(text);
    } catch (const ScriptError& error) {
        veldoria_web_watched(2, error.what());
        return 2;
    }
    if (RecordingKeys(steps) == 0) {
        veldoria_web_watched(2, kEmpty);
        return 2;
    }
    if (std::string why; !ChoosePlayers(std::nullopt, steps, why)) {
        veldoria_web_watched(2, why.c_str());
        return 2;
    }
    // A recording whose keys would play another game is never shown.
    if (const std::string why = WatchRefusal(steps); !why.empty()) {
        veldoria_web_watched(3, why.c_str());
        return 2;
    }
    if (const std::string warning = OldRecordingWarning(steps); !warning.empty())
        veldoria_web_watch_warns(warning.c_str());
    return Watch(steps, PaceOf(veldoria_web_watch_pace()));
}

}  // namespace veldoria::web

extern "C" {
// Whether text is a recording the page can play (a sound key script that
// reads no saved game it does not carry): 1 if so, else 0 and why,
// copied into why (at most size bytes with the closing 0).  Never sleeps,
// so the page may call it while the game waits.
EMSCRIPTEN_KEEPALIVE int veldoria_web_check_recording(const char* bytes, std::size_t length,
                                                      char* why, int size) {
    std::string text;
    try {
        const std::vector<veldoria::ScriptStep> steps =
            veldoria::ParseScript(std::string_view(bytes, length));
        if (veldoria::RecordingKeys(steps) == 0) {
            text = veldoria::web::kEmpty;
            // A players line the game refuses is no recording it can play.
        } else if (veldoria::ChoosePlayers(std::nullopt, steps, text)) {
            text = veldoria::WatchRefusal(steps);
            if (text.empty()) return 1;
        }
    } catch (const veldoria::ScriptError& error) {
        text = error.what();
    }
    if (size > 0) {
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
        text.copy(why, n);
        why[n] = '\0';
    }
    return 0;
}
}
