// The pictures as the page downloads them: their colour numbers, one byte a
// pixel.  The picture files code their pixels in runs, which hide the
// repeats from a compressor; as plain colour numbers the three pictures
// compress to two thirds of the size.  The build packs the pictures it
// ships, and the page unpacks them into the very files the build packed,
// byte for byte, before the game starts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_names.h"
#include "platform/screen.h"

namespace veldoria {

// A pack: its mark, then each picture's colour numbers in kPictureFiles'
// order, row by row.
inline constexpr std::string_view kPicturePackMark = "VELDORIA PICTURES 1\n";
inline constexpr std::size_t kPicturePackSize =
    kPicturePackMark.size() + kPictureFiles.size() * kScreenWidth * kScreenHeight;

// The pictures in dir as a pack.  Empty, with the reason in problem, when a
// picture is missing, is not a full-screen picture, or is not written as
// the page would write it again from its colour numbers.
std::string PackPictures(const std::filesystem::path& dir, std::string& problem);

// Writes each picture of the pack into dir, whole.  False when the pack is
// damaged (not a pack, cut short, or a colour over 15), before anything is
// written, or when a file could not be written.
bool UnpackPictures(std::string_view pack, const std::filesystem::path& dir);

}  // namespace veldoria
