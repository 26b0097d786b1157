// mapgen OUTDIR: draws VELDOR1.OVL (title), VELDOR2.OVL (island map) and
// VELDOR3.OVL (farewell) into OUTDIR.  The same bytes on every run.
// mapgen --preview FILE.ppm: the island map during a game, for looking at.
// The README's picture is made with
//   mapgen --preview /tmp/preview.ppm && pnmtopng /tmp/preview.ppm > assets/map-preview.png
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/mapcheck/map_check.h"
#include "tools/mapgen/pictures.h"
#include "tools/mapgen/preview.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--preview") {
        const auto preview = veldoria::mapart::DealtPreview(veldoria::mapart::DrawIslandMap());
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << veldoria::mapart::PpmFile(preview);
        return out ? 0 : 1;
    }
    if (argc != 2) {
        std::cerr << "usage: mapgen OUTDIR | mapgen --preview FILE.ppm\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const auto pictures = veldoria::mapart::AllPictures();
    for (const auto& picture : pictures) {
        std::ofstream out(dir / picture.name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(picture.file.data()),
                  std::streamsize(picture.file.size()));
        if (!out) {
            std::cerr << (dir / picture.name).string() << ": cannot be written\n";
            return 1;
        }
    }
    const auto report =
        veldoria::mapcheck::CheckIslandMap(veldoria::mapart::DrawIslandMap().pixels);
    for (const auto& failure : report.failures)
        std::cerr << veldoria::mapcheck::Describe(failure) << "\n";
    for (const auto& link : report.laneLinks)
        std::cout << "sea lane: " << link[0] << " - " << link[1] << "\n";
    return report.failures.empty() ? 0 : 1;
}
