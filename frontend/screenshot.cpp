/*
 * Numbers new screenshots and recognises the names of saved pictures and tables, which also picks
 * the leftovers to remove.
 */
#include "frontend/screenshot.h"

#include <string>
#include <system_error>

#include "platform/files.h"

namespace veldoria {

std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string number = std::to_string(n);
        // Pads to four digits: 7 becomes 0007, while 12345 stays as it is.
        if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
        auto path = dir / ("veldoria-" + number + ".png");
        // With ec given, a failed lookup reads as "not there" instead of throwing, so the loop
        // ends on that name.
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

bool IsSavedPictureName(std::string_view name) {
    // A chronicle name also starts with the shorter stem, but what is left then begins with a
    // letter, so no digits are counted and it fails there.
    for (const std::string_view stem : {"veldoria-chronicle-", "veldoria-"}) {
        if (!name.starts_with(stem)) continue;
        std::string_view rest = name.substr(stem.size());
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        rest.remove_prefix(digits);
        if (digits >= 4 && (rest == ".png" || (stem != "veldoria-" && rest == ".csv"))) return true;
    }
    return false;
}

int RemoveSavedPictureLeftovers(const std::filesystem::path& dir) {
    return files::RemoveStaleTemporaries(dir, IsSavedPictureName);
}

}  // namespace veldoria
