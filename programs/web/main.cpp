// The web game: the pictures written into the persistent game
// directory (mounted and loaded by storage.js before main runs), the player's
// settings from the same directory, then the game itself until it ends.
// Every key the game takes is recorded, and the page can offer the
// recording for download at any moment.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "frontend/kept_settings.h"
#include "frontend/recorder.h"
#include "frontend/web/imports.h"
#include "frontend/web/pointer_play.h"
#include "frontend/web/web_host.h"
#include "game/save_file.h"
#include "programs/web/page_chronicle.h"
#include "programs/web/page_files.h"
#include "programs/web/page_hand_over.h"
#include "programs/web/page_watch.h"
#include "session/chronicler.h"
#include "session/guide.h"
#include "session/hand_over.h"
#include "session/play.h"
#include "session/players_setup.h"
#include "session/resume.h"

extern "C" {
// Whether bytes are a saved game this game could have written: the page's
// upload passes through here before it replaces the stored game.  Never
// sleeps, so the page may call it while the game waits.
EMSCRIPTEN_KEEPALIVE int veldoria_web_check_save(const char* bytes, std::size_t length) {
    return veldoria::ParseSavedGame(std::string_view(bytes, length)).has_value() ? 1 : 0;
}

// Whether list names factions people can play (the page's New game with
// friends asks before it starts one): 1 if so, else 0 and why, copied into
// why (at most size bytes with the closing 0).  Never sleeps.
EMSCRIPTEN_KEEPALIVE int veldoria_web_check_players(const char* list, char* why, int size) {
    std::string refusal;
    if (veldoria::ChoosePlayers(std::string_view(list), {}, refusal)) return 1;
    if (size > 0) {
        const std::size_t n = std::min(refusal.size(), static_cast<std::size_t>(size - 1));
        refusal.copy(why, n);
        why[n] = '\0';
    }
    return 0;
}
}

namespace {

// The factions people play this visit: the address's ?players=, or the
// Olympians alone.  A list the game refuses is said over the picture, and
// the game is the one-player game.
veldoria::Players PlayersOfThisVisit() {
    const std::optional<std::string> list = veldoria::web::PlayersOfThisVisit();
    if (!list) return {};
    std::string why;
    if (const std::optional<veldoria::Players> players =
            veldoria::ChoosePlayers(std::string_view(*list), {}, why))
        return *players;
    const std::string said =
        "The address's players are refused (" + why + "): this game is for one player.";
    veldoria_web_notice(said.c_str());
    return {};
}

// The id of a new game played by hand-over, when the address asks for one
// (&handover), drawn first so that the game plays in its own folder from its
// start.  Refused, and said over the picture, without several people to
// play it: 0, a game played here.
std::uint64_t NewHandOverGame(const veldoria::Players& players) {
    using namespace veldoria;
    if (!web::HandOverOfThisVisit()) return 0;
    if (const std::string why = HandOverRefusal(players); !why.empty()) {
        const std::string said =
            "The address's hand-over is refused (" + why + "): this game is played here.";
        veldoria_web_notice(said.c_str());
        return 0;
    }
    return NewHandOverId();
}

// Writes the record kept back at a save, and keeps the hand-over offered,
// between two waits.
class WritesBetweenWaits final : public veldoria::web::BetweenWaits {
  public:
    WritesBetweenWaits(veldoria::Chronicler& chronicler, veldoria::web::HandOverOffer& offer)
        : chronicler_(chronicler), offer_(offer) {}
    void Service() override {
        chronicler_.FlushWrites();
        offer_.Service();
    }

  private:
    veldoria::Chronicler& chronicler_;
    veldoria::web::HandOverOffer& offer_;
};

}  // namespace

int main() {
    using namespace veldoria;
    // A page opened to watch a recording plays it, and nothing of its own.
    if (const int watched = web::WatchIfAsked(); watched >= 0) return watched;
    web::WritePictures(web::kGameDir);
    web::WebHost host;
    // A game sent to this visit (handover.js lays out its link before main
    // runs): replayed at once and checked, then played on in its own
    // folder.  One refused is said once the page is back at the player's
    // own game, whose files it never touched.
    std::optional<OpenedHandOver> opened;
    if (auto sent = web::OpenSentGame(web::kGameDir)) {
        if (const std::string* why = std::get_if<std::string>(&*sent)) {
            veldoria_web_hand_over_refused(why->c_str());
            return 2;
        }
        opened = std::move(std::get<OpenedHandOver>(*sent));
    }
    // The game kept when a tab was closed mid-game, when the player goes on
    // with it: kept.js lays it out in memory before main runs (never beside
    // a game sent).
    const std::optional<KeptGame> resumed =
        opened ? std::nullopt : KeptGameFolder("/veldoria-kept").Read();
    const KeptGame* goingOn = opened ? &opened->game : resumed ? &*resumed : nullptr;
    // A game played by hand-over plays in its own folder, the player's own
    // files beside it untouched.
    const Players players = PlayersOfThisVisit();
    const std::uint64_t newId = goingOn != nullptr ? 0 : NewHandOverGame(players);
    const std::filesystem::path dir = opened       ? opened->folder
                                      : resumed    ? GameFolderFor(web::kGameDir, resumed->steps)
                                      : newId != 0 ? MakeGameFolder(web::kGameDir, newId)
                                                   : std::filesystem::path(web::kGameDir);
    // The game's record.  Its file beside the saved game is written between
    // two waits: the page's writes yield, and the record is kept from inside
    // the rules.
    PlayedGame played(host, dir, Chronicler::Writes::Deferred, goingOn);
    played.SetPlayers(players);
    if (std::string why; !played.SetHandOver(newId, why)) web::Complain(why);
    if (opened) veldoria_web_hand_over_opened(opened->warning.c_str());
    host.liveText().heading = [&played] { return TurnOf(played.game); };
    web::HandOverOffer offer(host, played, web::kGameDir);
    host.onWaiting = [&offer](const KeyWait& wait) { offer.Waiting(wait); };
    WritesBetweenWaits writes(played.chronicler, offer);
    host.Attach(writes);
    KeptSettings kept(web::kGameDir, web::ForThisRun);
    web::PageSettings settings(kept);
    web::PointerPlay pointing([&played] { return GuideTo(played.game); }, settings);
    host.Attach(pointing);
    web::PageChronicle chronicle;
    chronicle.game = &played.game;
    chronicle.chronicler = &played.chronicler;
    chronicle.colours = [&settings] { return settings.colours(); };
    web::ShareChronicle(&chronicle);
    // The page keeps its own copy of the recording: each key sends only the
    // line it added.
    RecordingTail sent;
    const auto send = [&sent](const Recording& recording) {
        const std::string_view added = sent.Added(recording);
        veldoria_web_recording(added.data(), added.size());
    };
    send(played.recording);
    played.onRecorded = [send](const Recording& recording) { send(recording); };
    int status = 0;
    try {
        played.Play();
    } catch (const std::exception& e) {
        web::Complain(e.what());
        status = 1;
    }
    web::ShareChronicle(nullptr);
    veldoria_web_ended(status);
    return status;
}
