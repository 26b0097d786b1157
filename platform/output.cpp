// The one rule of every output a program writes where the player asked:
// the links followed, a file written whole, a FIFO or a device written into,
// anything else refused.
#include "platform/files.h"

#include <utility>

namespace veldoria::files {

namespace {

WriteFault& TheWriteFault() {
    static WriteFault fault;
    return fault;
}

}  // namespace

void SetWriteFault(WriteFault fault) {
    TheWriteFault() = std::move(fault);
}

bool WriteFaultHits(const std::filesystem::path& target) {
    return TheWriteFault() && TheWriteFault()(target);
}

std::string WriteOutput(const std::filesystem::path& path, std::string_view content) {
    const OutputTarget target = ResolveOutput(path);
    if (target.kind == OutputKind::Refused) return target.refusal;
    if (target.kind == OutputKind::Stream) {
        GrowingFile stream(target.path, true);
        if (!stream.ok()) return "it cannot be opened for writing";
        return stream.Append(content) ? "" : "the write failed";
    }
    // What a run killed in the middle of writing this name left beside it.
    RemoveStaleTemporaries(target.path);
    return WriteWhole(target.path, content) ? "" : "no file can be written there";
}

}  // namespace veldoria::files
