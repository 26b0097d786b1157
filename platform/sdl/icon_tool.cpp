// Writes the game's icon as PNG files for the install:
//   veldoria-icon OUTDIR SIZE...   makes OUTDIR/SIZE/veldoria.png for each size.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "platform/sdl/icon.h"
#include "platform/sdl/png_writer.h"

// Works through the sizes in order and stops at the first failure, so icons written before it stay
// on disk. Returns 0 when all were written, 1 when a write failed and 2 for bad arguments.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: veldoria-icon OUTDIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        // Text that does not start with a number becomes 0 and fails the range check.
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024) {
            std::cerr << "veldoria-icon: bad size '" << argv[i] << "'\n";
            return 2;
        }
        const auto dir = out / std::to_string(size);
        // A directory that could not be made shows up as a failed write below.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!veldoria::desktop::WritePng(dir / "veldoria.png", size, size,
                                         veldoria::desktop::DrawIcon(size), true)) {
            std::cerr << "veldoria-icon: cannot write " << (dir / "veldoria.png").string() << "\n";
            return 1;
        }
    }
    return 0;
}
