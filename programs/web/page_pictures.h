// What the page's game and its watch both begin with: the pictures the page
// downloaded, written as the files the game reads, and the terminal's line
// for a problem.
#pragma once

#include <filesystem>
#include <string_view>

namespace veldoria::web {

// The pictures pictures.js downloaded and unpacked, written into dir as the
// game's three picture files.  Without them the game says which picture it
// misses, as it does anywhere.
void WritePictures(const std::filesystem::path& dir);

// "veldoria: " and the text, on the browser's console.
void Complain(std::string_view text);

}  // namespace veldoria::web
