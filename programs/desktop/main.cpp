// The desktop game: the window, the player's data directory, the pictures,
// then the game itself until it ends or the window is closed.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "frontend/kept_settings.h"
#include "frontend/notice.h"
#include "frontend/pictures.h"
#include "frontend/recorder.h"
#include "frontend/screen_text.h"
#include "frontend/screenshot.h"
#include "frontend/sdl/console.h"
#include "frontend/sdl/data_home.h"
#include "frontend/sdl/options.h"
#include "frontend/sdl/sdl_host.h"
#include "frontend/sdl/sdl_session.h"
#include "platform/key_script.h"
#include "platform/utf8_path.h"
#include "programs/desktop/hand_over_play.h"
#include "programs/desktop/watch.h"
#include "session/chronicle_view_of.h"
#include "session/chronicler.h"
#include "session/guide.h"
#include "session/hand_over.h"
#include "session/play.h"
#include "session/players_setup.h"
#include "session/resume.h"

namespace {

namespace fs = std::filesystem;
using namespace veldoria;
using namespace veldoria::desktop;

// Why --dir cannot be the game's directory, or "" when it can: a folder
// that is missing is made, but only the last one of the path, so a
// mistyped path never grows a tree of folders nobody asked for.
std::string GameDirectoryRefusal(const fs::path& dir) {
    std::error_code ec;
    if (fs::exists(dir, ec)) return fs::is_directory(dir, ec) ? "" : "it is not a folder";
    const fs::path parent = fs::absolute(dir, ec).parent_path();
    if (!fs::is_directory(parent, ec))
        return "the folder " + Utf8Text(parent) +
               " does not exist (only the last folder of the path is made)";
    return "";
}

// The game's directory: --dir, else the player's data directory.  Made if
// it does not exist yet (--dir: its last folder only; the data directory
// with any folder above it, as the system's own folders may be missing on a
// new account); empty when it cannot be.
fs::path GameDirectory(const Options& options) {
    fs::path dir;
    std::error_code ec;
    if (options.dir) {
        dir = *options.dir;
        fs::create_directory(dir, ec);
    } else {
        dir = PlayerDataDirectory();
        if (dir.empty()) return {};
        fs::create_directories(dir, ec);
    }
    if (!fs::is_directory(dir, ec)) return {};
    return dir;
}

// Where the installed pictures may be: beside the program (Windows) or in
// its ../share (elsewhere), the install prefix this program was built for,
// and (unless it was built for a package) the source tree's assets when it
// runs from the build tree.
std::vector<fs::path> PictureCandidates() {
    std::vector<fs::path> candidates;
    if (const fs::path program = ProgramDirectory(); !program.empty())
        candidates.push_back(program / VELDORIA_RELATIVE_DATADIR);
#ifdef VELDORIA_INSTALL_DATADIR
    candidates.emplace_back(VELDORIA_INSTALL_DATADIR);
#endif
#ifdef VELDORIA_ASSETS_DIR
    candidates.emplace_back(VELDORIA_ASSETS_DIR);
#endif
    return candidates;
}

// The game kept when the window was last closed mid-game, if the player
// goes on with it (Enter, or a click on the offer); nothing for a new start.
// The offer stands over the picture the game was closed at.
std::optional<KeptGame> OfferKeptGame(SdlHost& host, const KeptGameFolder& folder,
                                      const fs::path& dir) {
    std::optional<KeptGame> kept = folder.Read();
    if (!kept) return kept;
    if (const std::optional<Screen> picture = LastPicture(*kept, dir)) host.Present(*picture);
    if (!host.Offer(std::string(kResumeOffer))) kept.reset();
    return kept;
}

// The game that a hand-over opened goes on with: the one kept in its
// folder when the window was closed in the middle of the turn that followed
// it, if the player goes on with it (Enter, or a click on the offer); else
// the hand-over's own.  Only a hand-over opened again as it was last sent
// or opened here is offered its kept turn: a game kept from an older one
// has gone on past it.
KeptGame TurnToGoOnWith(SdlHost& host, OpenedHandOver& opened, const fs::path& dir) {
    if (!opened.warning.empty()) return std::move(opened.game);
    std::optional<KeptGame> kept = KeptGameFolder(opened.folder).Read();
    const std::string& from = opened.game.text;
    if (!kept || kept->text.size() <= from.size() || kept->text.compare(0, from.size(), from) != 0)
        return std::move(opened.game);
    if (const std::optional<Screen> picture = LastPicture(*kept, dir)) host.Present(*picture);
    if (!host.Offer("This game was closed in the middle of a turn. Enter, or a click here, goes "
                    "on with it; any other key plays the turn from the hand-over."))
        return std::move(opened.game);
    return std::move(*kept);
}

// A game played by hand-over that was closed before anything was sent or
// opened in it (its folder keeps no hand-over), the newest, if the player
// goes on with it: no hand-over would ever bring it back.  One the player
// turns down for a new game is dropped, as a kept game is at a plain start.
std::optional<KeptGame> OfferUnsentGame(SdlHost& host, const fs::path& dir) {
    std::error_code ec;
    fs::path newest;
    fs::file_time_type newestTime{};
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path folder = it->path();
        const fs::path run = folder / fs::path(kKeptGameFolderName);
        if (folder.filename().string().rfind("GAME-", 0) != 0 ||
            fs::exists(folder / fs::path(kKeptHandOverName), ec) || !fs::is_directory(run, ec))
            continue;
        // The kept recording is written anew at every key, in its folder.
        const fs::file_time_type time = fs::last_write_time(run, ec);
        if (!ec && (newest.empty() || time > newestTime)) {
            newest = folder;
            newestTime = time;
        }
    }
    if (newest.empty()) return std::nullopt;
    KeptGameFolder folder(newest);
    std::optional<KeptGame> kept = folder.Read();
    if (!kept || HandOverIdOf(kept->steps) == 0 || GameFolderFor(dir, kept->steps) != newest)
        return std::nullopt;
    if (const std::optional<Screen> picture = LastPicture(*kept, dir)) host.Present(*picture);
    if (!host.Offer("A game played by hand-over was closed before its first turn was sent on. "
                    "Enter, or a click here, goes on with it; any other key starts a new one.")) {
        folder.Remove();
        kept.reset();
    }
    return kept;
}

int RunGame(const Options& options, const Players& players, bool console,
            const std::optional<std::string>& sent) {
    // A recording to watch is checked before any window opens.
    std::optional<std::vector<ScriptStep>> watched;
    if (options.watch) {
        watched = ReadRecording(*options.watch, console);
        if (!watched) return 2;
    }
    const fs::path dir = GameDirectory(options);
    if (dir.empty()) {
        ReportError("veldoria: no directory for the game's files", console);
        return 1;
    }
    if (const auto pictures = FindPictures(PictureCandidates())) InstallPictures(*pictures, dir);
    // A hand-over sent from another device replays before any window opens:
    // one that does not play on to a person's turn is refused first, and
    // touches none of the player's files.
    std::optional<OpenedHandOver> opened;
    if (sent) {
        auto result = OpenHandOver(*sent, dir);
        if (const std::string* why = std::get_if<std::string>(&result)) {
            ReportError("veldoria: " + Utf8Text(*options.continued) + ": " + *why, console);
            return 2;
        }
        opened = std::move(std::get<OpenedHandOver>(result));
    }
    const SdlSession sdl;
    if (!sdl.ok()) {
        ReportError("veldoria: cannot start the display (" + sdl.error() + ")", console);
        return 1;
    }
    // The window's own pictures and tables a killed write left half made;
    // the game's files' leftovers go at its start-up.
    RemoveSavedPictureLeftovers(dir);

    KeptSettings kept(dir, [&options](const Settings& file) { return ForThisRun(file, options); });
    const Settings& run = kept.atStart();
    Video video(run.scale, run.fullscreen);
    if (run.width > 0 && run.height > 0 && !run.fullscreen) {
        // A kept size the desktop could not hold is kept as the size the
        // window got, so the file never asks for it again.
        const Size opened = video.OpenAtKeptSize(run.width, run.height);
        kept.OpenedAt(opened.w, opened.h);
    }
    Speaker speaker(run.volume, run.mute);
    if (watched)
        EndProcessNow(WatchRecording(*watched, options.pace, dir, video, speaker, console));
    SdlHost host(video, speaker, dir);
    // The game is kept as it goes, so a window closed mid-game resumes at the
    // next start (session/resume.h).  A game played by hand-over is kept in
    // its own folder, so it never takes the place of the player's own.
    std::optional<KeptGame> resumed;
    fs::path folder = dir;  // where the game's files are
    try {
        if (opened) {
            resumed = TurnToGoOnWith(host, *opened, dir);
            folder = opened->folder;
        } else {
            resumed = options.handOver ? OfferUnsentGame(host, dir)
                                       : OfferKeptGame(host, KeptGameFolder(dir), dir);
            if (resumed) folder = GameFolderFor(dir, resumed->steps);
        }
    } catch (const WindowClosed&) {
        EndProcessNow(0);
    }
    // A new game played by hand-over plays in a folder of its own, named
    // for its id, which is drawn first; it holds nothing of the player's.
    const std::uint64_t newId = options.handOver && !resumed ? NewHandOverId() : 0;
    if (newId != 0) folder = MakeGameFolder(dir, newId);
    if (folder.empty()) {
        ReportError("veldoria: no folder for the game played by hand-over in " + Utf8Text(dir),
                    console);
        EndProcessNow(1);
    }
    KeptGameFolder keptGame(folder);
    PlayedGame played(host, folder, Chronicler::Writes::AtOnce, resumed ? &*resumed : nullptr);
    played.SetPlayers(players);
    // A new game takes the id its folder is named for.
    if (std::string why; !played.SetHandOver(newId, why)) {
        ReportError("veldoria: " + why, console);
        EndProcessNow(2);
    }
    if (played.game.handOverId != 0) {
        host.handOverDue = [&played](const KeyWait& wait) {
            return HandOverDue(played.game, wait);
        };
        host.offerHandOver = [&host, &played, &folder, &dir](int faction) {
            if (host.Offer(SendOnOffer(faction))) SendOn(host, played, folder, dir, faction);
        };
    }
    if (opened && !opened->warning.empty()) {
        // It stands over the game's first picture until the player's key.
        std::cout << opened->warning << std::endl;
        host.Tell(opened->warning);
    }
    // The record's view: F4 at any time, and by itself after the scoreboard
    // of every game.
    ChronicleWindow chronicle(video, dir);
    chronicle.makeView = [&played] { return ChronicleViewOf(played.game); };
    chronicle.onSaved = [](const std::string& message) { std::cout << message << std::endl; };
    host.AttachChronicle(chronicle, [&played] { return played.chronicler.Now(played.game); });
    SettingsKeys settings(video, speaker, run);
    PointerPlay pointing(video, settings, [&played] { return GuideTo(played.game); });
    settings.onSettingsChanged = [&](const Settings& before, const Settings& after) {
        kept.Change(before, after);
        kept.SaveChanges();
        std::string notice = SettingsNotice(before, after, speaker.audible());
        if (before.scale != after.scale && video.ShownMode() != after.scale)
            notice += " (the window is too small: sharp)";
        host.Notify(notice);
    };
    host.Attach(pointing);
    host.readPrompt = [&played](const Screen& screen) { return PromptOf(played.game, screen); };
    // A settings file the game could not take whole says so in the window
    // too: a player who starts the game from a menu never sees the terminal.
    if (const std::string problem = kept.ProblemNotice(); !problem.empty()) host.Notify(problem);
    std::optional<RecordingFile> recordingFile;
    if (options.record) {
        // Kept on disk at every key, so a killed game loses none.
        recordingFile.emplace(fs::absolute(*options.record), played.recording);
    }
    keptGame.Start(played.recording);
    played.onRecorded = [&recordingFile, &keptGame](const Recording& recording) {
        keptGame.Keep(recording);
        if (recordingFile) recordingFile->Keep(recording);
    };
    int status = 0;
    try {
        played.Play();
    } catch (const WindowClosed&) {
        // The player closed the window: the game is kept for the next start.
    } catch (const std::exception& e) {
        ReportError(std::string("veldoria: ") + e.what(), console);
        status = 1;
    }
    if (played.ended) {
        keptGame.Remove();
    } else {
        keptGame.Close(played.recording);
    }
    if (!played.game.startUpProblem.empty())
        std::cerr << "veldoria: " << played.game.startUpProblem << "\n";
    // The window's size is kept once, at the end, whatever the drags.
    kept.KeepWindowSize(settings.settings());
    kept.SaveChanges();
    if (options.record) {
        const fs::path file = fs::absolute(*options.record);
        if (recordingFile->Finish(played.recording)) {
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
        if (parsed.options.dir) {
            const std::string refusal = GameDirectoryRefusal(*parsed.options.dir);
            if (!refusal.empty()) {
                ReportError(
                    "veldoria: cannot use --dir " + Utf8Text(*parsed.options.dir) + ": " + refusal,
                    console);
                return 2;
            }
        }
        // A hand-over sent from another device, read and checked as far as
        // it can be before the game's directory is looked at.
        std::optional<std::string> sent;
        if (parsed.options.continued) {
            sent = ReadSentGame(*parsed.options.continued, console);
            if (!sent) return 2;
        }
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
        // The factions people play, checked before the window opens.
        Players players;
        if (parsed.options.players) {
            std::string why;
            const std::optional<Players> named =
                ChoosePlayers(std::string_view(*parsed.options.players), {}, why);
            if (!named) {
                ReportError("veldoria: cannot play --players " +
                                QuoteForMessage(*parsed.options.players) + ": " + why +
                                "\nTry 'veldoria --help' for the options.",
                            console);
                return 2;
            }
            players = *named;
        }
        if (parsed.options.handOver && !players.Several()) {
            ReportError("veldoria: --handover needs --players naming two or more factions: " +
                            QuoteForMessage(*parsed.options.players) +
                            " names one\nTry 'veldoria --help' for the options.",
                        console);
            return 2;
        }
        return RunGame(parsed.options, players, console, sent);
    } catch (const std::exception& e) {
        ReportError(std::string("veldoria: ") + e.what(), console);
        return 1;
    }
}
