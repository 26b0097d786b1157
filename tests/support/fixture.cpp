/*
 * Sets up a playable game for a test in a directory of its own. The pictures are copied from the
 * assets or drawn in memory and encoded as PCX, and the game then loads its map from there like
 * any other picture. City states are painted onto that map through the game's own drawing calls,
 * which need graphics mode, so SetCity shows the map first if nobody has. Keys are queued on the
 * host before the game runs and read from there.
 */
#include "tests/support/fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/island.h"
#include "game/map.h"
#include "platform/pcx.h"
#include "platform/temp_dir.h"

namespace veldoria::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    path_ = MakeTempDirectory("veldoria-test");
    // Throwing from the constructor means the destructor does not run, so remove_all is never
    // given an empty path.
    if (path_.empty()) throw std::runtime_error("cannot make a temp dir");
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failed removal instead of throwing, which would end
    // the program if it left a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

namespace {

constexpr int kSea = 3;   // cyan: belongs to nobody
constexpr int kLand = 7;  // light grey: the cities' areas before the deal

// Both corners belong to the rectangle. Without fill only its edge is set. Nothing is clipped, so
// the corners must lie on the screen.
void Rect(std::vector<std::uint8_t>& px, int x1, int y1, int x2, int y2, int c, bool fill) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (fill || y == y1 || y == y2 || x == x1 || x == x2)
                px[static_cast<std::size_t>(y) * kScreenWidth + x] = static_cast<std::uint8_t>(c);
}

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::uint8_t> Plain(int colour) {
    std::vector<std::uint8_t> px(kScreenWidth * kScreenHeight, static_cast<std::uint8_t>(colour));
    // The white frame stands ten pixels in from each side of the 640 x 350 picture.
    Rect(px, 10, 10, 629, 339, 15, false);
    return px;
}

}  // namespace

std::vector<std::uint8_t> FixtureMapPixels() {
    std::vector<std::uint8_t> px(kScreenWidth * kScreenHeight, kSea);
    for (int c = 1; c <= kCities; ++c) {
        // The box is 38 x 24 pixels, from 3 left of and above the city's point. The white edge
        // comes second, as the fill would cover it.
        Rect(px, CityX[c] - 3, CityY[c] - 3, CityX[c] + 34, CityY[c] + 20, kLand, true);
        Rect(px, CityX[c] - 3, CityY[c] - 3, CityX[c] + 34, CityY[c] + 20, 15, false);
    }
    // The turn marker around (304, 14) and the frame of the message area,
    // both enclosed by colour 11.
    Rect(px, 296, 4, 312, 15, 0, true);
    Rect(px, 296, 4, 312, 15, 11, false);
    Rect(px, 300, 16, 458, 67, 0, true);
    Rect(px, 300, 16, 458, 67, 11, false);
    // The faction panel's white box.
    Rect(px, 476, 20, 622, 79, 15, true);
    return px;
}

void WritePictures(const fs::path& dir, bool fixtureOnly) {
    const fs::path assets = fs::path(VELDORIA_SOURCE_DIR) / "assets";
    const char* names[] = {"VELDOR1.OVL", "VELDOR2.OVL", "VELDOR3.OVL"};
    bool haveAssets = !fixtureOnly;
    // One missing picture is enough to use the fixture for all three, so the two sets are never
    // mixed.
    for (const char* name : names) haveAssets = haveAssets && fs::exists(assets / name);
    if (haveAssets) {
        for (const char* name : names)
            fs::copy_file(assets / name, dir / name, fs::copy_options::overwrite_existing);
        return;
    }
    WriteBytes(dir / "VELDOR1.OVL", EncodePcx(Plain(1)));
    WriteBytes(dir / "VELDOR2.OVL", EncodePcx(FixtureMapPixels()));
    WriteBytes(dir / "VELDOR3.OVL", EncodePcx(Plain(0)));
}

// A missing file and an empty one give the same result; a test that must tell them apart has to
// ask the file system.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void Put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The directory is declared before the game, so it exists when the game is given its path and is
// removed only after the game is gone. The pictures are written once the game has been
// constructed.
TestGame::TestGame(std::uint32_t startTicks) : host(startTicks), game(host, dir.path()) {
    WritePictures(dir.path());
    game.state.Speed = 3;
}

void TestGame::ShowMap() {
    game.display.GRAPHICSMODE();
    game.display.SHOWPCX("VELDOR2.OVL", 0, 0);
    // The frame runs along the screen's outermost pixels and must follow the picture, which would
    // cover it.
    game.display.BOX(0, 0, 639, 349, 15);
    game.display.FONT8();
}

void TestGame::SetCity(int city, int colour, int armies) {
    if (!game.display.screen().graphics) ShowMap();
    PaintCity(game, city, colour);
    // DrawArmyLabel is given no number, so the count must be in the state before the call. The
    // labels come after the fill so that it does not paint over them.
    game.state.Armies[city] = static_cast<std::int16_t>(armies);
    DrawCityLabel(game, city, colour);
    DrawArmyLabel(game, city, colour, true);
}

void TestGame::SetAll(int colour, int armies) {
    for (int c = 1; c <= kCities; ++c) SetCity(c, colour, armies);
}

void TestGame::Keys(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto key = KeyByName(name);
        // A misspelt key stops the test here; the names before it in the list have already been
        // queued.
        if (!key) throw std::invalid_argument("no key named " + name);
        host.Press(*key);
    }
}

void TestGame::Type(const std::string& text) {
    for (char ch : text) Keys({std::string(1, ch)});
}

}  // namespace veldoria::test
