/*
 * Turns the picture files into one run of plain colour bytes and back, with DrawPcx decoding and
 * EncodePcx encoding. Packing accepts a file only if encoding its decoded pixels gives the same
 * bytes again, which is what lets unpacking rebuild it exactly. Both directions walk kPictureFiles
 * in the same order, since the pack holds no names.
 */
#include "frontend/picture_pack.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/files.h"
#include "platform/pcx.h"

namespace veldoria {

namespace {

constexpr std::size_t kPixels = kScreenWidth * kScreenHeight;

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string PackPictures(const std::filesystem::path& dir, std::string& problem) {
    std::string pack(kPicturePackMark);
    pack.reserve(kPicturePackSize);
    const auto screen = std::make_unique<Screen>();
    for (const std::string_view name : kPictureFiles) {
        const files::ReadResult file = files::ReadWhole(dir / name, kPcxFileLimit);
        if (file.status != files::ReadStatus::Ok) {
            problem = std::string(name) + " cannot be read";
            return {};
        }
        // The one screen serves all the pictures, so what the picture before left on it is cleared
        // first.
        screen->pixels.fill(0);
        if (DrawPcx(Bytes(file.content), *screen, 0, 0) != 0) {
            problem = std::string(name) + " is not a picture";
            return {};
        }
        const std::vector<std::uint8_t> again = EncodePcx(screen->pixels);
        if (!std::equal(again.begin(), again.end(), Bytes(file.content).begin(),
                        Bytes(file.content).end())) {
            problem =
                std::string(name) + " is not a full-screen picture written as the page writes one";
            return {};
        }
        pack.append(screen->pixels.begin(), screen->pixels.end());
    }
    return pack;
}

bool UnpackPictures(std::string_view pack, const std::filesystem::path& dir) {
    if (pack.size() != kPicturePackSize || !pack.starts_with(kPicturePackMark)) return false;
    const std::string_view pixels = pack.substr(kPicturePackMark.size());
    // The cast matters where char is signed: byte 200 would otherwise be negative and pass as no
    // more than 15.
    if (std::any_of(pixels.begin(), pixels.end(),
                    [](char c) { return static_cast<std::uint8_t>(c) > 15; }))
        return false;
    bool whole = true;
    for (std::size_t i = 0; i < kPictureFiles.size(); ++i) {
        const std::vector<std::uint8_t> file =
            EncodePcx(Bytes(pixels.substr(i * kPixels, kPixels)));
        const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
        // WriteWhole stands before the && so that one failed file does not keep the later ones
        // from being written.
        whole = files::WriteWhole(dir / kPictureFiles[i], bytes) && whole;
    }
    return whole;
}

}  // namespace veldoria
