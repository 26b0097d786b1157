#include "frontend/recorder.h"

#include <system_error>
#include <utility>

#include "platform/key_script.h"

namespace veldoria {

namespace {

constexpr const char* kHeader =
    "# A game of Veldoria: veldoria-headless --dir DIR --script FILE plays it again.\n";

}  // namespace

Recording::Recording(std::uint32_t startTick)
    : text_(std::string(kHeader) + "clock " + ClockText(startTick) + "\n") {}

void Recording::Key(const KeyStamp& stamp, KeyEvent key) {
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
    // A device, a FIFO or a directory under the name would be replaced by
    // the recording (or written into); it is left as it is.
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() != std::filesystem::file_type::not_found &&
        status.type() != std::filesystem::file_type::regular)
        return "it is not a regular file";
    // What a recording killed in the middle of its last write left beside it.
    files::RemoveStaleTemporaries(file);
    if (!files::WriteWhole(file, kHeader)) return "no file can be written there";
    return "";
}

RecordingFile::RecordingFile(std::filesystem::path file, const Recording& recording)
    : file_(std::move(file)) {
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
    }
}

bool RecordingFile::Finish(const Recording& recording) {
    growing_.reset();
    return files::WriteWhole(file_, recording.Text());
}

}  // namespace veldoria
