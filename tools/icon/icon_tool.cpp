// Writes the game's icon for the install:
//   veldoria-icon OUTDIR SIZE...        OUTDIR/SIZE/veldoria.png for each size
//   veldoria-icon --ico FILE SIZE...    one Windows icon file with every size
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "frontend/icon.h"
#include "platform/files.h"
#include "platform/png_writer.h"
#include "tools/icon/ico.h"

namespace {

using namespace veldoria;
using namespace veldoria::desktop;

// The sizes named on the command line from index first on; empty when one
// is not a size.
std::vector<int> Sizes(int argc, char** argv, int first, int largest) {
    std::vector<int> sizes;
    for (int i = first; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for a word that does not begin with a number, so "abc" fails the same test
        // as a zero or negative size.
        if (size <= 0 || size > largest) {
            std::cerr << "veldoria-icon: bad size '" << argv[i] << "'\n";
            // Sizes already accepted are dropped as well, so main sees an empty list and stops
            // before anything is written.
            return {};
        }
        sizes.push_back(size);
    }
    return sizes;
}

// Encodes all the images in memory first and writes the file once, so a size that fails to encode
// leaves the file untouched.
int WriteIco(const std::filesystem::path& file, const std::vector<int>& sizes) {
    std::vector<IcoImage> images;
    for (int size : sizes) {
        const auto png = EncodePng(size, size, DrawIcon(size), true);
        if (!png) return 1;
        images.push_back({size, *png});
    }
    const auto ico = IcoFile(images);
    if (!ico || !veldoria::files::WriteWhole(file, *ico)) {
        std::cerr << "veldoria-icon: cannot write " << file.string() << "\n";
        return 1;
    }
    return 0;
}

int WritePngs(const std::filesystem::path& out, const std::vector<int>& sizes) {
    for (int size : sizes) {
        const auto dir = out / std::to_string(size);
        std::error_code ec;
        // With ec the call reports failure instead of throwing; a directory that could not be made
        // shows up when WritePng fails below.
        std::filesystem::create_directories(dir, ec);
        if (!WritePng(dir / "veldoria.png", size, size, DrawIcon(size), true)) {
            std::cerr << "veldoria-icon: cannot write " << (dir / "veldoria.png").string() << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool ico = argc >= 2 && std::string_view(argv[1]) == "--ico";
    // With --ico the file name is argv[2] and sizes start at 3; otherwise argv[1] is the directory
    // and they start at 2.
    const int first = ico ? 3 : 2;
    // Requiring one size also guarantees that the path argument used at the end exists.
    if (argc <= first) {
        std::cerr << "usage: veldoria-icon OUTDIR SIZE...\n"
                     "       veldoria-icon --ico FILE SIZE...\n";
        return 2;
    }
    // 256 is the largest image IcoFile accepts.
    const std::vector<int> sizes = Sizes(argc, argv, first, ico ? 256 : 1024);
    if (sizes.empty()) return 2;
    return ico ? WriteIco(argv[2], sizes) : WritePngs(argv[1], sizes);
}
