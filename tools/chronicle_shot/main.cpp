// chronicle_shot --script FILE --out PREFIX [--players LIST] [--shown N]
//                [--chart N] WxH[@SCALE]...
// Plays the key script in a scratch directory holding the game's pictures,
// keeps its record, and draws the chronicle's view of it at each size into
// PREFIX-WxH.png (the turn shown: the last unless --shown; the first chart
// in front unless --chart).  --players marks the factions people played in
// the record, for a look at how the view shows them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/chronicle_view.h"
#include "frontend/palettes.h"
#include "platform/files.h"
#include "platform/pcx.h"
#include "platform/png_writer.h"
#include "platform/temp_dir.h"
#include "session/chronicle_view_of.h"
#include "session/chronicler.h"
#include "session/runner.h"

namespace {

constexpr const char* kUsage =
    "usage: chronicle_shot --script FILE --out PREFIX [--players LIST] [--shown N] [--chart N] "
    "WxH[@SCALE]...\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace veldoria;
    std::filesystem::path script, out;
    std::string players;
    long shown = -1, chart = 0;
    std::vector<std::string> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--script" && hasValue) {
            script = argv[++i];
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--players" && hasValue) {
            players = argv[++i];
        } else if (arg == "--shown" && hasValue) {
            shown = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--chart" && hasValue) {
            chart = std::strtol(argv[++i], nullptr, 10);
        } else {
            sizes.push_back(arg);
        }
    }
    if (script.empty() || out.empty() || sizes.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const files::ReadResult text = files::ReadWhole(script, kScriptLimit);
    if (text.status != files::ReadStatus::Ok) {
        std::cerr << "chronicle_shot: cannot read " << script << "\n";
        return 2;
    }
    const std::filesystem::path dir = MakeTempDirectory("chronicle-shot");
    if (dir.empty()) return 1;
    const std::filesystem::path assets = std::filesystem::path(VELDORIA_SOURCE_DIR) / "assets";
    for (const char* name : {"VELDOR1.OVL", "VELDOR2.OVL", "VELDOR3.OVL"})
        std::filesystem::copy_file(assets / name, dir / name);
    Chronicler chronicler(dir, Chronicler::Writes::None);
    RunScript(dir, text.content, kDefaultMaxTicks, false, kDefaultMaxStillPolls, &chronicler);
    Chronicle record = chronicler.record();
    if (!players.empty()) {
        std::string why;
        const std::optional<Players> parsed = ParsePlayers(players, why);
        if (!parsed) {
            std::cerr << "chronicle_shot: " << why << "\n";
            return 2;
        }
        for (int f = 1; f <= kFactions; ++f) record.people[f] = parsed->IsPerson(f);
    }
    // The view on the game's map, as the hosts make it.
    HeadlessHost host;
    Game game(host, dir);
    game.islandMap = files::ReadWhole(assets / "VELDOR2.OVL", kPcxFileLimit).content;
    ChronicleView view = ChronicleViewOf(game);
    for (const std::string& size : sizes) {
        int w = 0, h = 0, scale = 1;
        if (std::sscanf(size.c_str(), "%dx%d@%d", &w, &h, &scale) < 2 || w <= 0 || h <= 0) {
            std::cerr << kUsage;
            return 2;
        }
        ChronicleFrame frame{&record,
                             shown < 0 ? record.turns.size() : static_cast<std::size_t>(shown),
                             kEgaPalette, "<- -> TURN  SPACE PLAY (5/S, +/-)  ESC BACK"};
        frame.chart = static_cast<int>(chart);
        RgbaImage image;
        view.Draw(frame, w, h, scale, image);
        const std::string name =
            out.string() + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        if (!WritePng(name, image.width, image.height, image.Argb(), false)) {
            std::cerr << "chronicle_shot: cannot write " << name << "\n";
            return 1;
        }
        std::cout << name << "\n";
    }
    std::filesystem::remove_all(dir);
    return 0;
}
