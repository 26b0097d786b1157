/*
 * Picks a free file name by counting up from 1 and asking the file system about each, padding the
 * number to at least four digits.
 */
#include "frontend/screenshot.h"

#include <string>
#include <system_error>

namespace veldoria {

std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string number = std::to_string(n);
        if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
        auto path = dir / ("veldoria-" + number + ".png");
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

}  // namespace veldoria
