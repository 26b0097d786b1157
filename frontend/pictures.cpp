/*
 * Finds a directory that holds pictures and copies from it those the target lacks, one by one; a
 * picture that fails is skipped and the rest still go ahead.
 */
#include "frontend/pictures.h"

#include <system_error>

namespace veldoria {

namespace fs = std::filesystem;

std::optional<fs::path> FindPictures(const std::vector<fs::path>& candidates) {
    for (const auto& dir : candidates) {
        for (const std::string_view name : kPictureFiles) {
            std::error_code ec;
            if (fs::is_regular_file(dir / name, ec)) return dir;
        }
    }
    return std::nullopt;
}

std::vector<std::string> InstallPictures(const fs::path& from, const fs::path& to) {
    std::vector<std::string> copied;
    for (const std::string_view name : kPictureFiles) {
        std::error_code ec;
        const fs::path source = from / name;
        const fs::path target = to / name;
        // An error while looking for the target also skips the picture.
        if (fs::exists(target, ec) || ec || !fs::is_regular_file(source, ec)) continue;
        fs::path temporary = target;
        temporary += ".installing";
        // An interrupted copy may have left this name behind, and copy_file without an overwrite
        // option fails on an existing file.
        fs::remove(temporary, ec);
        if (!fs::copy_file(source, temporary, ec) || ec) {
            fs::remove(temporary, ec);
            continue;
        }
        // Looked for again after the copy, since on POSIX rename replaces an existing file.
        if (fs::exists(target, ec)) {
            fs::remove(temporary, ec);
            continue;
        }
        fs::rename(temporary, target, ec);
        if (ec) {
            fs::remove(temporary, ec);
            continue;
        }
        copied.emplace_back(name);
    }
    return copied;
}

}  // namespace veldoria
