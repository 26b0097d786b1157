// Watching a recording in the window.
#include "programs/desktop/watch.h"

#include <iostream>
#include <string>
#include <system_error>
#include <variant>

#include "frontend/pictures.h"
#include "frontend/sdl/console.h"
#include "frontend/sdl/sdl_watch_host.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/temp_dir.h"
#include "platform/utf8_path.h"
#include "session/carried.h"
#include "session/chronicle_view_of.h"
#include "session/hand_over.h"
#include "session/play.h"
#include "session/players_setup.h"

namespace veldoria::desktop {

namespace {

// The longest recording read: far more than any game needs (as the
// headless runner's scripts).
constexpr std::size_t kRecordingLimit = 4 * 1024 * 1024;

// The scratch directory, removed at the end of the watch.
struct Scratch {
    // Made when the struct is, and empty when no directory could be made, so check it before use.
    // Its destructor has run before main ends the process at once, because WatchRecording returns
    // its status first.
    std::filesystem::path path = MakeTempDirectory("veldoria-watch");
    ~Scratch() {
        // Takes the error code so that a file that cannot be removed never throws out of a
        // destructor, which would end the program.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

// Meant for a failed read only: Ok would fall through to the last text. The 4 MiB in words must
// change together with kRecordingLimit.
const char* WhyUnreadable(files::ReadStatus status) {
    return status == files::ReadStatus::TooLarge  ? "larger than 4 MiB"
           : status == files::ReadStatus::Missing ? "no such file"
                                                  : "not a file that can be read";
}

std::optional<std::vector<ScriptStep>> ReadRecording(const std::filesystem::path& file,
                                                     bool console) {
    const files::ReadResult read = files::ReadWhole(file, kRecordingLimit);
    if (read.status != files::ReadStatus::Ok) {
        ReportError("veldoria: cannot read the recording " + Utf8Text(file) + ": " +
                        WhyUnreadable(read.status),
                    console);
        return std::nullopt;
    }
    // A game sent on as a link (the window's file, the page's address) is
    // watched as the script it packs.
    std::string text = read.content;
    // The marker may stand anywhere in the text, so a whole page address works too. Text without
    // it goes to ParseScript as it is.
    if (text.find("#game=") != std::string::npos) {
        const auto handOver = ReadHandOver(text);
        if (const std::string* refused = std::get_if<std::string>(&handOver)) {
            ReportError("veldoria: " + Utf8Text(file) + ": " + *refused, console);
            return std::nullopt;
        }
        text = std::get<HandOver>(handOver).script;
    }
    std::vector<ScriptStep> steps;
    std::string why;
    try {
        // Both ways of failing end in why: ParseScript throws, while ChoosePlayers writes its
        // refusal there and its result is dropped.
        steps = ParseScript(text);
        // A players line the game refuses is damage too, said before any
        // window opens.
        ChoosePlayers(std::nullopt, steps, why);
    } catch (const ScriptError& error) {
        why = error.what();
    }
    if (!why.empty()) {
        ReportError("veldoria: the recording " + Utf8Text(file) + " is damaged: " + why, console);
        return std::nullopt;
    }
    // Comes after the test of why, since a script that failed to parse leaves steps empty and
    // would be reported as an empty recording instead of a damaged one.
    if (RecordingKeys(steps) == 0) {
        ReportError(
            "veldoria: the recording " + Utf8Text(file) + " is empty: it holds no key to replay",
            console);
        return std::nullopt;
    }
    // A recording whose keys would play another game is never shown.
    if (const std::string refusal = WatchRefusal(steps); !refusal.empty()) {
        ReportError("veldoria: the recording " + Utf8Text(file) + " cannot be watched: " + refusal,
                    console);
        return std::nullopt;
    }
    // Only a warning: the steps are still returned and the recording plays.
    if (const std::string warning = OldRecordingWarning(steps); !warning.empty())
        std::cerr << "veldoria: " << Utf8Text(file) << ": " << warning << std::endl;
    return steps;
}

int WatchRecording(const std::vector<ScriptStep>& steps, WatchPace pace,
                   const std::filesystem::path& dir, Video& video, Speaker& speaker, bool console) {
    // Declared first so that it is destroyed last, once the game, the host and the chronicle that
    // follow are gone.
    const Scratch scratch;
    if (scratch.path.empty()) {
        ReportError("veldoria: no scratch directory for watching the recording", console);
        return 1;
    }
    // The pictures and the files the recording carries must be in the scratch directory before the
    // game is made on it.
    InstallPictures(dir, scratch.path);
    if (const std::string problem = PutCarriedFiles(scratch.path, steps); !problem.empty()) {
        ReportError("veldoria: " + problem, console);
        return 1;
    }
    SdlWatchHost host(video, speaker, steps, pace, dir);
    WatchedGame watched(host, scratch.path, [&host] { host.TurnEnded(); });
    // A refusal here gives status 2, as main does when ReadRecording refuses the file; other
    // failures give 1.
    if (std::string why; !watched.SetPlayers(steps, why)) {
        ReportError("veldoria: the recording is damaged: " + why, console);
        return 2;
    }
    ChronicleWindow chronicle(video, dir);
    chronicle.makeView = [&watched] { return ChronicleViewOf(watched.game); };
    chronicle.onSaved = [](const std::string& message) { std::cout << message << std::endl; };
    // The host borrows this pointer, and the callbacks below hold watched by reference. Both
    // objects are destroyed before the host, so it must not use them while it is being destroyed.
    host.chronicle = &chronicle;
    host.record = [&watched] { return watched.chronicler.Now(watched.game); };
    host.readPrompt = [&watched](const Screen& screen) { return PromptOf(watched.game, screen); };
    try {
        watched.Play([&host] { host.HoldLastPicture(); });
        // Reached only when Play returns: closing the window during the game skips the chronicle,
        // and still ends with status 0.
        chronicle.ShowUntilClosed(watched.chronicler.record());
    } catch (const WindowClosed&) {
        // Esc or the window closed: the watch ends.
    } catch (const std::exception& e) {
        ReportError(std::string("veldoria: ") + e.what(), console);
        return 1;
    }
    return 0;
}

}  // namespace veldoria::desktop
