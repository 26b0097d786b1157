// Packs the pictures for the web page:
//   veldoria-picture-pack DIR PACK
// writes the colour numbers of DIR's three pictures into PACK, which the
// build then compresses.  Fails, writing nothing, when a picture could not
// be rebuilt byte for byte from its colour numbers.
#include <iostream>

#include "frontend/picture_pack.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: veldoria-picture-pack DIR PACK\n";
        return 2;
    }
    std::string problem;
    const std::string pack = veldoria::PackPictures(argv[1], problem);
    if (pack.empty()) {
        std::cerr << "veldoria-picture-pack: " << problem << "\n";
        return 1;
    }
    if (!veldoria::files::WriteWhole(argv[2], pack)) {
        std::cerr << "veldoria-picture-pack: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
