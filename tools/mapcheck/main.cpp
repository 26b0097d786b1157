// mapcheck FILE.OVL: reads an island map picture and reports every
// requirement of the game it breaks.  Exit status 0 when it meets them all.
#include <iostream>
#include <vector>

#include "platform/files.h"
#include "platform/pcx.h"
#include "platform/screen.h"
#include "tools/mapcheck/map_check.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mapcheck FILE.OVL\n";
        return 2;
    }
    const veldoria::files::ReadResult file =
        veldoria::files::ReadWhole(argv[1], veldoria::kPcxFileLimit);
    // Status 2 means there was no picture to judge (wrong usage or a failed read); 1 means the
    // file was read but is not a picture or breaks a requirement.
    if (file.status != veldoria::files::ReadStatus::Ok) {
        std::cerr << argv[1] << ": cannot be read, or is larger than any picture\n";
        return 2;
    }
    const std::vector<std::uint8_t> bytes(file.content.begin(), file.content.end());
    veldoria::Screen screen;
    // Drawn at (0, 0), so that a pixel's place on the screen is also its map coordinate in the
    // report.
    if (veldoria::DrawPcx(bytes, screen, 0, 0) != 0) {
        std::cerr << argv[1] << ": not a PCX picture\n";
        return 1;
    }
    const auto report = veldoria::mapcheck::CheckIslandMap(screen.pixels);
    for (const auto& failure : report.failures)
        std::cout << veldoria::mapcheck::Describe(failure) << "\n";
    // Neighbour pairs whose outlines do not touch, listed for information: they do not affect the
    // exit status, which depends on failures alone.
    for (const auto& link : report.laneLinks)
        std::cout << "sea lane: " << link[0] << " - " << link[1] << "\n";
    if (!report.failures.empty()) {
        std::cout << report.failures.size() << " requirement(s) broken\n";
        return 1;
    }
    std::cout << "every requirement holds\n";
    return 0;
}
