// The web game: the pictures written into the persistent game
// directory (mounted and loaded by storage.js before main runs), the player's
// settings from the same directory, then the game itself until it ends.
// Every key the game takes is recorded, and the page can offer the
// recording for download at any moment.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "frontend/recorder.h"
#include "frontend/settings.h"
#include "frontend/web/imports.h"
#include "frontend/web/pointer_play.h"
#include "frontend/web/web_host.h"
#include "game/game.h"
#include "game/save_file.h"
#include "programs/web/page_chronicle.h"
#include "programs/web/page_files.h"
#include "programs/web/page_watch.h"
#include "session/chronicler.h"
#include "session/guide.h"

extern "C" {
// Whether bytes are a saved game this game could have written: the page's
// upload passes through here before it replaces the stored game.  Never
// sleeps, so the page may call it while the game waits.
EMSCRIPTEN_KEEPALIVE int veldoria_web_check_save(const char* bytes, std::size_t length) {
    return veldoria::ParseSavedGame(std::string_view(bytes, length)).has_value() ? 1 : 0;
}
}

namespace {

// Writes the record kept back at a save, between two waits.
class RecordWrites final : public veldoria::web::BetweenWaits {
  public:
    explicit RecordWrites(veldoria::Chronicler& chronicler) : chronicler_(chronicler) {}
    void Service() override { chronicler_.FlushWrites(); }

  private:
    veldoria::Chronicler& chronicler_;
};

}  // namespace

int main() {
    using namespace veldoria;
    // A page opened to watch a recording plays it, and nothing of its own.
    if (const int watched = web::WatchIfAsked(); watched >= 0) return watched;
    web::WritePictures(web::kGameDir);
    web::WebHost host;
    Game game(host, web::kGameDir);
    // The game's record.  Its file beside the saved game is written between
    // two waits: the page's writes yield, and the record is kept from inside
    // the rules.
    Chronicler chronicler(web::kGameDir, Chronicler::Writes::Deferred);
    game.observer = &chronicler;
    RecordWrites recordWrites(chronicler);
    host.Attach(recordWrites);
    SettingsStore store(web::kGameDir);
    const Settings kept = store.Load();
    web::PageSettings settings(store, kept, web::ForThisRun(kept));
    web::PointerPlay pointing([&game] { return GuideTo(game); }, settings);
    host.Attach(pointing);
    web::PageChronicle chronicle;
    chronicle.game = &game;
    chronicle.chronicler = &chronicler;
    chronicle.colours = [&settings] { return settings.colours(); };
    web::ShareChronicle(&chronicle);
    chronicler.afterScoreboard = [&host] { host.OpenChronicleSoon(); };
    Recording recording(host.StartTick());
    veldoria_web_recording(recording.Text().data(), recording.Text().size());
    host.onKeyTaken = [&recording](const KeyStamp& stamp, KeyEvent key) {
        recording.Key(stamp, key);
        veldoria_web_recording(recording.Text().data(), recording.Text().size());
    };
    int status = 0;
    try {
        Run(game);
        host.ShowChronicleIfDue();
    } catch (const std::exception& e) {
        web::Complain(e.what());
        status = 1;
    }
    web::ShareChronicle(nullptr);
    veldoria_web_ended(status);
    return status;
}
