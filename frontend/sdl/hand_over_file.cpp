#include "frontend/sdl/hand_over_file.h"

#include <system_error>

#include "platform/files.h"
#include "platform/key_script.h"

namespace veldoria::desktop {

namespace {

// The most names tried before the save gives up: far more than one game
// ever sends at one turn.
constexpr int kMostNames = 999;

// A hand-over file holds one line; anything far larger is no file of ours,
// so it is never read whole to be compared.
constexpr std::size_t kCompareLimit = std::size_t{8} << 20;

}  // namespace

std::string HandOverFileName(std::uint64_t id, int round, std::string_view factionKey) {
    return "veldoria-" + HexWord(id).substr(0, 8) + "-round-" + std::to_string(round) + "-" +
           std::string(factionKey) + ".txt";
}

std::filesystem::path SaveHandOverFile(const std::filesystem::path& dir, std::string_view name,
                                       std::string_view text) {
    const std::filesystem::path plain(name);
    const std::string stem = plain.stem().string(), extension = plain.extension().string();
    for (int n = 1; n <= kMostNames; ++n) {
        const std::filesystem::path path =
            dir / (n == 1 ? plain.string() : stem + "-" + std::to_string(n) + extension);
        std::error_code ec;
        if (std::filesystem::exists(path, ec) || ec) {
            const files::ReadResult there = files::ReadWhole(path, kCompareLimit);
            if (there.status == files::ReadStatus::Ok && there.content == text) return path;
            continue;
        }
        return files::WriteWhole(path, text) ? path : std::filesystem::path{};
    }
    return {};
}

}  // namespace veldoria::desktop
