// What the page's game and its watch share: the player's directory, the
// pictures the page downloaded, written as the files the game reads, this
// visit's settings and players, and the console's line for a problem.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/settings.h"

namespace veldoria::web {

// Where storage.js mounts the browser's storage: the player's saved game,
// scores and settings.
inline constexpr const char* kGameDir = "/veldoria";

// The pictures pictures.js downloaded and unpacked, written into dir as the
// game's three picture files.  Without them the game says which picture it
// misses, as it does anywhere.
void WritePictures(const std::filesystem::path& dir);

// The settings of this visit: those kept, with the page address's options
// over them (they last for this visit only, as the desktop's command line).
Settings ForThisRun(const Settings& kept);

// The factions people play this visit, as the address's ?players= names
// them (unchecked), or nothing when it names none.
std::optional<std::string> PlayersOfThisVisit();

// Whether the address asks for a game played by hand-over (&handover, with
// the players of ?players=).
bool HandOverOfThisVisit();

// "veldoria: " and the text, on the browser's console.
void Complain(std::string_view text);

}  // namespace veldoria::web
