#include "programs/web/page_files.h"

#include <cstdio>
#include <string>

#include "frontend/picture_pack.h"
#include "platform/files.h"

namespace veldoria::web {

namespace {

// Where pictures.js puts the pictures it downloaded.
constexpr const char* kDownloaded = "/pictures/packed";

}  // namespace

void WritePictures(const std::filesystem::path& dir) {
    const files::ReadResult pack = files::ReadWhole(kDownloaded, kPicturePackSize);
    if (pack.status != files::ReadStatus::Ok) return;
    if (!UnpackPictures(pack.content, dir))
        Complain("the pictures the page downloaded are damaged");
}

void Complain(std::string_view text) {
    std::fputs(("veldoria: " + std::string(text) + "\n").c_str(), stderr);
}

}  // namespace veldoria::web
