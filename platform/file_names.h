// The names of the game's files in its directory: the three pictures it
// shows, the two files it keeps and the record kept beside them.  Every part that opens one of them
// names it from here.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace veldoria {

inline constexpr std::string_view kTitlePicture = "VELDOR1.OVL";     // the title
inline constexpr std::string_view kMapPicture = "VELDOR2.OVL";       // the island map
inline constexpr std::string_view kFarewellPicture = "VELDOR3.OVL";  // shown at the quit
inline constexpr std::array<std::string_view, 3> kPictureFiles = {kTitlePicture, kMapPicture,
                                                                  kFarewellPicture};
inline constexpr std::string_view kSaveFileName = "VELDORIA.SAV";   // the saved game
inline constexpr std::string_view kScoreFileName = "VELDORIA.SCR";  // the score table
// Backups of a damaged score table: "VELDORIA.SCR.bak", then ".bak2" up to
// ".bak99".
inline constexpr int kScoreBackups = 99;
inline std::string ScoreBackupName(int n) {
    std::string name = std::string(kScoreFileName) + ".bak";
    if (n > 1) name += std::to_string(n);
    return name;
}
// Locked while the saved game or the score table is updated, so that two
// games sharing the directory never lose each other's results.
inline constexpr std::string_view kLockFileName = "VELDORIA.LCK";
// The story of the saved game's turns, kept beside it by the programs.
inline constexpr std::string_view kChronicleFileName = "VELDORIA.CHR";

}  // namespace veldoria
