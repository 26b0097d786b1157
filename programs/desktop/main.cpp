// The desktop game: the window, the player's data directory, the pictures,
// then the game itself until it ends or the window is closed.
#include <SDL2/SDL.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "frontend/notice.h"
#include "frontend/pictures.h"
#include "frontend/recorder.h"
#include "frontend/screen_text.h"
#include "frontend/sdl/console.h"
#include "frontend/sdl/data_home.h"
#include "frontend/sdl/options.h"
#include "frontend/sdl/sdl_host.h"
#include "game/game.h"
#include "platform/utf8_path.h"
#include "programs/chronicle/chronicle_view_of.h"
#include "programs/chronicle/chronicler.h"
#include "programs/desktop/watch.h"
#include "programs/guide/guide.h"

namespace {

namespace fs = std::filesystem;
using namespace veldoria;
using namespace veldoria::desktop;

// SDL for the length of main.
struct SdlSession {
    SdlSession() : ok(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok;
};

// The game's directory: --dir, else the player's data directory.  Made if
// it does not exist yet; empty when it cannot be.
fs::path GameDirectory(const Options& options) {
    fs::path dir;
    if (options.dir) {
        dir = *options.dir;
    } else {
        dir = PlayerDataDirectory();
        if (dir.empty()) return {};
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return {};
    return dir;
}

// The game's prompt as one line for the window's title: what the screen
// says (the message area's rows, or the text screen's), its rows joined by
// "; ".  The title picture says nothing: its rows are the picture's.
std::string PromptOf(const Game& game, const Screen& screen) {
    if (screen.graphics && game.phase == Phase::StartUp) return {};
    std::string line = SpokenText(screen);
    for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at))
        line.replace(at, 1, "; ");
    return line;
}

// Where the installed pictures may be: beside the program (Windows) or in
// its ../share (elsewhere), the install prefix this program was built for,
// and (unless it was built for a package) the source tree's assets when it
// runs from the build tree.
std::vector<fs::path> PictureCandidates() {
    std::vector<fs::path> candidates;
    if (char* base = SDL_GetBasePath(); base != nullptr) {
        candidates.push_back(PathFromUtf8(base) / VELDORIA_RELATIVE_DATADIR);
        SDL_free(base);
    }
#ifdef VELDORIA_INSTALL_DATADIR
    candidates.emplace_back(VELDORIA_INSTALL_DATADIR);
#endif
#ifdef VELDORIA_ASSETS_DIR
    candidates.emplace_back(VELDORIA_ASSETS_DIR);
#endif
    return candidates;
}

int RunGame(const Options& options, bool console) {
    // A turn-based game may wait for the player for hours: let the screen
    // saver run, and keep a fullscreen game on screen when the player
    // switches to another window.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A recording to watch is checked before any window opens.
    std::optional<std::vector<ScriptStep>> watched;
    if (options.replay) {
        watched = ReadRecording(*options.replay, console);
        if (!watched) return 2;
    }
    const SdlSession sdl;
    if (!sdl.ok) {
        ReportError(std::string("veldoria: cannot start the display (") + SDL_GetError() + ")",
                    console);
        return 1;
    }
    const fs::path dir = GameDirectory(options);
    if (dir.empty()) {
        ReportError("veldoria: no directory for the game's files", console);
        return 1;
    }
    if (const auto pictures = FindPictures(PictureCandidates())) InstallPictures(*pictures, dir);

    SettingsStore store(dir);
    Settings kept = store.Load();
    const Settings run = ForThisRun(kept, options);
    Video video(run.scale, run.fullscreen);
    if (run.width > 0 && run.height > 0 && !run.fullscreen) {
        // A kept size the desktop could not hold is kept as the size the
        // window got, so the file never asks for it again.
        const Size opened = video.OpenAtKeptSize(run.width, run.height);
        if (kept.width == run.width && kept.height == run.height) {
            kept.width = opened.w;
            kept.height = opened.h;
        }
    }
    Speaker speaker(run.volume, run.mute);
    if (watched)
        EndProcessNow(WatchRecording(*watched, options.pace, dir, video, speaker, console));
    SdlHost host(video, speaker, dir);
    Game game(host, dir);
    // The game's record, kept beside the saved game at every save, and its
    // view: F4 at any time, and by itself after the scoreboard of every game.
    Chronicler chronicler(dir, Chronicler::Writes::AtOnce);
    game.observer = &chronicler;
    ChronicleWindow chronicle(video, dir);
    chronicle.makeView = [&game] { return ChronicleViewOf(game); };
    chronicle.onSaved = [](const std::string& message) { std::cout << message << std::endl; };
    host.AttachChronicle(chronicle, [&] { return chronicler.Now(game); });
    chronicler.afterScoreboard = [&host] { host.OpenChronicleSoon(); };
    SettingsKeys settings(video, speaker, run);
    PointerPlay pointing(video, settings, [&game] { return GuideTo(game); });
    settings.onSettingsChanged = [&](const Settings& before, const Settings& after) {
        kept = CarryChanges(kept, before, after);
        store.Save(kept);
        std::string notice = SettingsNotice(before, after, speaker.audible());
        if (before.scale != after.scale && video.ShownMode() != after.scale)
            notice += " (the window is too small: sharp)";
        host.Notify(notice);
    };
    host.Attach(pointing);
    host.readPrompt = [&game](const Screen& screen) { return PromptOf(game, screen); };
    // A settings file the game could not take whole says so in the window
    // too: a player who starts the game from a menu never sees the terminal.
    if (!store.problem().empty())
        host.Notify(SettingsFileNotice(store.problem(), store.badLineNumbers(), store.damaged()));
    Recording recording(host.StartTick());
    std::optional<RecordingFile> recordingFile;
    if (options.record) {
        // Kept on disk at every key, so a killed game loses none.
        recordingFile.emplace(fs::absolute(*options.record), recording);
        host.onKeyTaken = [&recording, &recordingFile](const KeyStamp& stamp, KeyEvent key) {
            recording.Key(stamp, key);
            recordingFile->Keep(recording);
        };
    }
    int status = 0;
    try {
        Run(game);
        host.ShowChronicleIfDue();
    } catch (const WindowClosed&) {
        // The player closed the window: the game simply ends.
    } catch (const std::exception& e) {
        ReportError(std::string("veldoria: ") + e.what(), console);
        status = 1;
    }
    if (!game.startUpProblem.empty()) std::cerr << "veldoria: " << game.startUpProblem << "\n";
    // The window's size is kept once, at the end, whatever the drags.
    if (settings.settings().width != run.width || settings.settings().height != run.height) {
        Settings before = settings.settings();
        before.width = run.width;
        before.height = run.height;
        kept = CarryChanges(kept, before, settings.settings());
        store.Save(kept);
    }
    if (options.record) {
        const fs::path file = fs::absolute(*options.record);
        if (recordingFile->Finish(recording)) {
            std::cout << "Recording saved to " << Utf8Text(file) << std::endl;
        } else {
            ReportError("veldoria: could not write the recording " + Utf8Text(file), console);
            status = 1;
        }
    }
    // The game is over and every file it writes is on disk: end the process
    // at once.  SDL's orderly shutdown would first close the audio device,
    // which waits for the device's thread, and a sound server or device can
    // hold that thread for a second or more; the window would stay and a
    // quick relaunch would overlap the old game.  The window and the sound go
    // with the process.
    EndProcessNow(status);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedOptions parsed = ParseOptions(args);
    const bool console = ConnectConsole();
    if (!parsed.error.empty()) {
        ReportError(parsed.error, console);
        return 2;
    }
    if (parsed.options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "veldoria " << VELDORIA_VERSION << "\n";
        return 0;
    }
    try {
        if (parsed.options.record) {
            // Refused before the window opens, so no game is ever played into
            // a recording that cannot be kept.
            const fs::path file = fs::absolute(*parsed.options.record);
            const std::string refusal = RecordingFile::Claim(file);
            if (!refusal.empty()) {
                ReportError("veldoria: cannot record to " + Utf8Text(file) + ": " + refusal,
                            console);
                return 2;
            }
        }
        return RunGame(parsed.options, console);
    } catch (const std::exception& e) {
        ReportError(std::string("veldoria: ") + e.what(), console);
        return 1;
    }
}
