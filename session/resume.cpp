/*
 * Replays a kept recording in a scratch folder, then lets the same game go on in its real one. The
 * recording's text becomes steps, the folder is laid out with the files those steps were played
 * against, and the switch to the real folder comes when the replaying host goes live. The
 * recording itself is kept on disk between a start and a close, so that a later run can read it
 * back.
 */
#include "session/resume.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/carried_files.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/temp_dir.h"
#include "session/carried.h"
#include "session/players_setup.h"

namespace veldoria {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRecordingName = "recording.txt";
// The longest kept recording read: as the watch's.
constexpr std::size_t kKeptRecordingLimit = 4 * 1024 * 1024;

}  // namespace

// A file that is missing, unreadable or over the limit is left out without a word.
StartFiles FilesAtStart(const fs::path& dir) {
    StartFiles files;
    for (const std::string_view name : kCarriedNames) {
        files::ReadResult read = files::ReadWhole(dir / fs::path(name), kCarriedFileLimit);
        if (read.status == files::ReadStatus::Ok)
            files.emplace_back(std::string(name), std::move(read.content));
    }
    return files;
}

// Text after the last line break is dropped, as a write cut short may have left half a line. For
// "ab\ncd", end is 2 and the first three characters stay; text with no line break gives nothing.
std::optional<KeptGame> ReadKeptGame(std::string_view text) {
    const std::size_t end = text.rfind('\n');
    if (end == std::string_view::npos) return std::nullopt;
    KeptGame kept;
    kept.text = std::string(text.substr(0, end + 1));
    try {
        kept.steps = ParseScript(kept.text);
    } catch (const ScriptError&) {
        return std::nullopt;
    }
    // A recording with head lines but no key has no play to go back to, so it counts as no kept
    // game.
    const bool keyed = std::any_of(kept.steps.begin(), kept.steps.end(), [](const ScriptStep& s) {
        return s.kind == ScriptStep::Key || s.kind == ScriptStep::KeyAt ||
               s.kind == ScriptStep::KeyAtPoll;
    });
    if (!keyed) return std::nullopt;
    return kept;
}

// An empty path is the only sign of failure, so callers must test it before they use the folder.
ReplayFolder::ReplayFolder(const fs::path& dir, const KeptGame& kept)
    : path_(MakeTempDirectory("veldoria-resume")) {
    if (path_.empty()) return;
    bool ok = true;
    // Picture files are optional: one absent from dir is skipped, but one that is there and cannot
    // be copied fails the folder.
    for (const std::string_view name : kPictureFiles) {
        std::error_code ec;
        const fs::path from = dir / fs::path(name);
        if (fs::is_regular_file(from, ec))
            ok = ok && fs::copy_file(from, path_ / fs::path(name), ec);
    }
    // Files carried in the recording come first; the ones kept beside it are used only when it
    // carries none.
    if (CarriesFiles(kept.steps)) {
        ok = ok && PutCarriedFiles(path_, kept.steps).empty();
    } else {
        for (const auto& [name, bytes] : kept.files)
            ok = ok && files::WriteWhole(path_ / name, bytes);
    }
    // A half-filled folder would replay a different game, so it is removed at once and the path
    // cleared.
    if (!ok) {
        std::error_code ec;
        fs::remove_all(path_, ec);
        path_.clear();
    }
}

ReplayFolder::~ReplayFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

// The folder is declared before the game and so is destroyed after it, which keeps the files in
// place for as long as the game lives. The host's clock starts at the first Clock step, or at 0
// without one.
std::optional<Screen> LastPicture(const KeptGame& kept, const fs::path& dir) {
    const ReplayFolder folder(dir, kept);
    if (folder.path().empty()) return std::nullopt;
    std::uint32_t start = 0;
    for (const ScriptStep& step : kept.steps) {
        if (step.kind == ScriptStep::Clock) {
            start = step.ticks;
            break;
        }
    }
    HeadlessHost host(start);
    host.Load(kept.steps);
    auto game = std::make_unique<Game>(host, folder.path());
    std::string refused;
    if (!SetUpPlayers(*game, std::nullopt, kept.steps, refused) ||
        !SetUpHandOver(*game, false, kept.steps, refused))
        return std::nullopt;
    try {
        Run(*game);
    } catch (const ScriptEnded&) {
        // The recording is over where the game waits: the picture it was closed at.
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return game->display.screen();
}

void MoveGame(Game& game, Chronicler* chronicler, const fs::path& dir) {
    game.input.MoveTo(dir);
    game.display.MoveTo(dir);
    if (chronicler != nullptr) chronicler->MoveTo(dir);
}

// folder_ reads dir and dir_ moves from it, so the class must declare folder_ before dir_.
Resumption::Resumption(Host& live, ReplayThenLive::GoOn goOn, const KeptGame& kept, fs::path dir)
    : folder_(dir, kept),
      host_(live, std::move(goOn), kept.steps),
      dir_(std::move(dir)),
      handOver_(kept.handOver) {}

// Only pointers are kept, so the game and chronicler must still exist when the host goes live.
// Until this is called, GoesLive does nothing.
void Resumption::Attach(Game& game, Chronicler* chronicler,
                        std::function<void(const fs::path& dir)> also) {
    game_ = &game;
    chronicler_ = chronicler;
    also_ = std::move(also);
    host_.onLive = this;
}

// The order matters: TakeGameFiles flushes the chronicler while it still writes to the scratch
// folder, and only then does everything move to dir_. Without handOver_ the real folder's files
// stay as they are.
void Resumption::GoesLive() {
    if (game_ == nullptr) return;
    if (handOver_) TakeGameFiles(chronicler_);
    MoveGame(*game_, chronicler_, dir_);
    if (also_) also_(dir_);
}

void Resumption::TakeGameFiles(Chronicler* chronicler) {
    // The record a save in the replay kept back is the scratch folder's too.
    if (chronicler != nullptr) chronicler->FlushWrites();
    // The real folder is made to match the scratch one: a file read there is written here, and one
    // missing there is removed here. Any other read result counts as a failure, which is reported
    // before the loop goes on to the next name.
    for (const std::string_view name : kCarriedNames) {
        const fs::path from = folder_.path() / fs::path(name), to = dir_ / fs::path(name);
        files::ReadResult read = files::ReadWhole(from, kCarriedFileLimit);
        const bool taken =
            read.status == files::ReadStatus::Ok
                ? files::WriteWhole(to, read.content)
                : read.status == files::ReadStatus::Missing &&
                      (files::Probe(to) == files::Entry::Missing || files::Remove(to));
        if (!taken)
            host_.FileProblem("cannot put the game's " + std::string(name) + " in " +
                              dir_.filename().string());
    }
}

KeptGameFolder::KeptGameFolder(const fs::path& dir)
    : folder_(dir / fs::path(kKeptGameFolderName)) {}

std::optional<KeptGame> KeptGameFolder::Read() const {
    const files::ReadResult read = files::ReadWhole(folder_ / kRecordingName, kKeptRecordingLimit);
    if (read.status != files::ReadStatus::Ok) return std::nullopt;
    return ReadKeptGame(read.content);
}

// The old writer is dropped before a new one is made for the same path. An error from creating the
// folder is not looked at, and a folder already there is fine.
void KeptGameFolder::Start(const Recording& recording) {
    file_.reset();
    std::error_code ec;
    fs::create_directory(folder_, ec);
    file_.emplace(folder_ / kRecordingName, recording);
}

// Does nothing before Start or after Close, so callers need not track whether a recording is open.
void KeptGameFolder::Keep(const Recording& recording) {
    if (file_) file_->Keep(recording);
}

void KeptGameFolder::Close(const Recording& recording) {
    if (file_) file_->Finish(recording);
    file_.reset();
}

// The recording goes first, so even if the rest of the folder cannot be removed, Read finds no
// game in it.
void KeptGameFolder::Remove() {
    file_.reset();
    std::error_code ec;
    fs::remove(folder_ / kRecordingName, ec);
    fs::remove_all(folder_, ec);
}

}  // namespace veldoria
