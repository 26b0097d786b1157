/*
 * Makes a uniquely named scratch directory by drawing random suffixes until creating one succeeds,
 * for at most 100 tries.
 */
#include "platform/temp_dir.h"

#include <random>
#include <string>
#include <system_error>

namespace veldoria {

namespace fs = std::filesystem;

fs::path MakeTempDirectory(std::string_view stem) {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) return {};
    std::random_device seed;
    std::mt19937_64 draw(seed());
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(stem);
        name += '-';
        // The size less one leaves out the string's closing null, so draws pick among 36
        // characters.
        for (int i = 0; i < 10; ++i) name += kLetters[draw() % (sizeof kLetters - 1)];
        const fs::path dir = base / name;
        // create_directory is false when the name is taken: then try another.
        if (fs::create_directory(dir, error) && !error) {
            fs::permissions(dir, fs::perms::owner_all, error);
            return dir;
        }
        // An error other than a taken name would probably meet every name, so it ends the search.
        if (error && error != std::errc::file_exists) return {};
    }
    return {};
}

}  // namespace veldoria
