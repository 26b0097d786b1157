// Test fixtures shared by every test program: a temporary game directory
// holding the pictures, a game on the headless host, and crafted map states
// set the way the game sets them (PaintCity and the labels).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless/headless_host.h"

namespace veldoria::test {

// A fresh directory under the system's temporary folder, removed at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The whole of a file's bytes ("" when it cannot be read), and a file
// written with exactly these bytes.
std::string Slurp(const std::filesystem::path& file);
void Put(const std::filesystem::path& file, const std::string& bytes);
// A text of n blanks.
inline std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// A small island map that meets every requirement the game has of its map:
// each city a white-outlined box around its labels, the two colour-11 areas,
// the faction panel's white box, a sea of a colour that belongs to nobody.
std::vector<std::uint8_t> FixtureMapPixels();

// Put the three pictures into dir: the committed ones from assets/ when they
// exist, otherwise the fixture map and plain title and closing pictures.
// With fixtureOnly the fixture map is used even when assets/ has a map.
void WritePictures(const std::filesystem::path& dir, bool fixtureOnly = false);

// A game on the headless host in a temporary directory with the pictures.
struct TestGame {
    explicit TestGame(std::uint32_t startTicks = 12 * 3600 * 18);

    // What a new game does before its questions: the map, its white frame,
    // the 8-pixel font.
    void ShowMap();
    // Give a city an owner and armies on the map, as the deal does: fill from
    // the owner point, then the city label and the army label.
    void SetCity(int city, int colour, int armies);
    // Every city to one colour with the same armies.
    void SetAll(int colour, int armies);
    // Keys the game reads next, in order ("Enter", "Esc", "F1" or a character).
    void Keys(const std::vector<std::string>& names);
    void Type(const std::string& text);

    TempDir dir;
    HeadlessHost host;
    Game game;
};

}  // namespace veldoria::test
