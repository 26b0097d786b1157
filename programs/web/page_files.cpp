/*
 * Brings the page's downloaded pictures and its address's options into the program as files and
 * settings, reporting problems on stderr instead of failing the caller.
 */
#include "programs/web/page_files.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "frontend/picture_pack.h"
#include "frontend/web/imports.h"
#include "platform/files.h"

namespace veldoria::web {

namespace {

// Where pictures.js puts the pictures it downloaded.
constexpr const char* kDownloaded = "/pictures/packed";

}  // namespace

void WritePictures(const std::filesystem::path& dir) {
    const files::ReadResult pack = files::ReadWhole(kDownloaded, kPicturePackSize);
    // A pack that cannot be read is passed over silently; only one that was read but does not
    // unpack is reported.
    if (pack.status != files::ReadStatus::Ok) return;
    if (!UnpackPictures(pack.content, dir))
        Complain("the pictures the page downloaded are damaged");
}

Settings ForThisRun(const Settings& kept) {
    std::string options(static_cast<std::size_t>(veldoria_web_options(nullptr, 0)), '\0');
    // The call above only asked for the length; for 5 characters this one passes 6, the last being
    // the string's own closing zero.
    veldoria_web_options(options.data(), static_cast<int>(options.size()) + 1);
    const ParsedSettings parsed = ParseSettings(options, kept);
    for (const std::string& problem : parsed.problems) {
        Complain("the page address's option, " + problem + " (ignored)");
    }
    return parsed.settings;
}

void Complain(std::string_view text) {
    std::fputs(("veldoria: " + std::string(text) + "\n").c_str(), stderr);
}

}  // namespace veldoria::web
