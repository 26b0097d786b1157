#include "frontend/recorder.h"

#include <utility>

#include "platform/key_script.h"

namespace veldoria {

namespace {

constexpr const char* kHeader =
    "# A game of Veldoria: veldoria-headless --dir DIR --script FILE plays it again.\n";

}  // namespace

Recording::Recording(std::uint32_t startTick)
    : text_(std::string(kHeader) + "clock " + ClockText(startTick) + "\n") {}

Recording Recording::GoingOn(std::string kept) {
    Recording recording(0);
    if (!kept.empty() && kept.back() != '\n') kept += '\n';
    recording.text_ = std::move(kept);
    recording.keyed_ = true;  // its head is the kept one
    return recording;
}

void Recording::Directive(std::string_view line) {
    if (keyed_) return;
    text_ += line;
    text_ += '\n';
}

void Recording::Uncarried(std::string_view name) {
    const std::string said = std::string(name) + " ";
    if (uncarried_.find(said) != std::string::npos) return;
    uncarried_ += said;
    text_ += "uncarried " + std::string(name) + "\n";
}

void Recording::Key(const KeyStamp& stamp, KeyEvent key) {
    keyed_ = true;
    if (stamp.poll > 0) {
        text_ += "poll " + std::to_string(stamp.poll) + " key " + KeyName(key) + "\n";
    } else {
        text_ += "at " + std::to_string(stamp.tick) + " key " + KeyName(key) + "\n";
    }
}

std::string_view RecordingTail::Added(const Recording& recording) {
    const std::string_view added = std::string_view(recording.Text()).substr(sent_);
    sent_ = recording.Text().size();
    return added;
}

std::string RecordingFile::Claim(const std::filesystem::path& file) {
    // By the rule of every output (files.h): a folder is refused, a FIFO or
    // a device is written into as the game goes and never replaced, a link
    // leads to the file that is written.
    const files::OutputTarget target = files::ResolveOutput(file);
    if (target.kind == files::OutputKind::Refused) return target.refusal;
    if (target.kind == files::OutputKind::Stream) return "";
    // What a recording killed in the middle of its last write left beside it.
    files::RemoveStaleTemporaries(target.path);
    if (!files::WriteWhole(target.path, kHeader)) return "no file can be written there";
    return "";
}

RecordingFile::RecordingFile(const std::filesystem::path& file, const Recording& recording) {
    const files::OutputTarget target = files::ResolveOutput(file);
    file_ = target.path;
    stream_ = target.kind == files::OutputKind::Stream;
    if (target.kind == files::OutputKind::Refused) return;
    if (stream_) {
        growing_ = std::make_unique<files::GrowingFile>(file_, true);
        if (!growing_->ok() || !growing_->Append(recording.Text())) {
            growing_.reset();
            failed_ = true;
        }
        kept_ = recording.Text().size();
        return;
    }
    if (!files::WriteWhole(file_, recording.Text())) return;
    kept_ = recording.Text().size();
    growing_ = std::make_unique<files::GrowingFile>(file_);
    if (!growing_->ok()) growing_.reset();
}

void RecordingFile::Keep(const Recording& recording) {
    if (!growing_ || recording.Text().size() <= kept_) return;
    if (growing_->Append(std::string_view(recording.Text()).substr(kept_))) {
        kept_ = recording.Text().size();
    } else {
        growing_.reset();  // the file ends with the last whole line; Finish tries again
        failed_ = stream_;
    }
}

bool RecordingFile::Finish(const Recording& recording) {
    if (stream_) {
        // A stream cannot be written again: it has every key, or it failed.
        Keep(recording);
        growing_.reset();
        return !failed_;
    }
    growing_.reset();
    return files::WriteWhole(file_, recording.Text());
}

}  // namespace veldoria
