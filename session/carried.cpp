#include "session/carried.h"

#include <system_error>

#include "frontend/pictures.h"
#include "game/save_file.h"
#include "platform/chronicle.h"
#include "platform/files.h"
#include "platform/temp_dir.h"
#include "scores/score_file.h"

namespace veldoria {

namespace {

// The longest carry line of the record a recording takes: the record only
// tells the story of the saved game's earlier turns, and a recording read
// by the watch holds at most 4 MiB.
constexpr std::size_t kRecordLineLimit = 1024 * 1024;

}  // namespace

std::vector<std::string> CarryLines(const std::filesystem::path& dir) {
    std::vector<std::string> lines;
    const auto carry = [&](std::string_view name, std::size_t limit) {
        files::ReadResult read = files::ReadWhole(dir / name, limit);
        if (read.status != files::ReadStatus::Ok) return false;
        lines.push_back(CarryLine(CarriedFile{std::string(name), std::move(read.content)}));
        return true;
    };
    const bool saved = carry(kSaveFileName, kSaveFileLimit);
    carry(kScoreFileName, kScoreFileLimit);
    // The record serves only a load of the saved game beside it.
    if (saved && carry(kChronicleFileName, kChronicleFileLimit) &&
        lines.back().size() > kRecordLineLimit)
        lines.pop_back();
    if (lines.empty()) lines.emplace_back(kCarryNone);
    return lines;
}

std::string PutCarriedFiles(const std::filesystem::path& dir,
                            const std::vector<ScriptStep>& steps) {
    const std::vector<CarriedFile> carried = CarriedFiles(steps);
    for (const std::string_view name : kCarriedNames) {
        const CarriedFile* file = nullptr;
        for (const CarriedFile& each : carried)
            if (each.name == name) file = &each;
        const std::filesystem::path path = dir / name;
        if (file != nullptr ? !files::WriteWhole(path, file->bytes)
                            : files::Probe(path) != files::Entry::Missing && !files::Remove(path))
            return "cannot put " + std::string(name) + " in place for the replay";
    }
    return "";
}

std::string WatchRefusal(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::Uncarried && step.carried &&
            step.carried->name == kSaveFileName)
            return "it reads a saved game it does not carry (another game changed " +
                   step.carried->name + " in its folder while it was played)";
    return "";
}

std::string OldRecordingWarning(const std::vector<ScriptStep>& steps) {
    if (CarriesFiles(steps)) return "";
    for (const ScriptStep& step : steps) {
        if (step.kind != ScriptStep::Key && step.kind != ScriptStep::KeyAt &&
            step.kind != ScriptStep::KeyAtPoll)
            continue;
        if (std::string_view("LlDdEe").find(static_cast<char>(step.key.character)) ==
            std::string_view::npos)
            return "";
        return "this recording began at the offer of a saved game it does not carry (it was "
               "made before recordings carried their files): it plays as another game";
    }
    return "";
}

PlayFolder::PlayFolder(const std::filesystem::path& dir, const std::vector<ScriptStep>& steps)
    : path_(dir) {
    // A recording that read a file it does not carry stands no more alone
    // than one made before recordings carried files: it plays with what dir
    // holds, as those do.
    if (!CarriesFiles(steps) || !WatchRefusal(steps).empty()) return;
    // A work folder holding none of the game's files takes the files carried
    // and the game's writes, as it takes them from any script.
    bool holdsGameFiles = false;
    for (const std::string_view name : kCarriedNames)
        holdsGameFiles = holdsGameFiles || files::Probe(dir / name) != files::Entry::Missing;
    if (!holdsGameFiles) {
        problem_ = PutCarriedFiles(dir, steps);
        return;
    }
    scratch_ = MakeTempDirectory("veldoria-replay");
    if (scratch_.empty()) {
        problem_ = "no scratch folder for the files the recording carries";
        return;
    }
    path_ = scratch_;
    InstallPictures(dir, scratch_);
    problem_ = PutCarriedFiles(scratch_, steps);
}

PlayFolder::~PlayFolder() {
    std::error_code ec;
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
}

}  // namespace veldoria
