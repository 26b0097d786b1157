// Writes the manual page from Markdown texts, in the order given.
//
//   manpage OUTPUT NAME SECTION SOURCE INPUT...
//
// e.g. manpage veldoria.6 VELDORIA 6 "veldoria 2.0.0" docs/man/head.md
// docs/manual.md docs/man/tail.md.  The page is written whole or not at all.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/manpage/manpage.h"

int main(int argc, char** argv) {
    if (argc < 6) {
        std::cerr << "usage: manpage OUTPUT NAME SECTION SOURCE INPUT...\n";
        return 2;
    }
    namespace mp = veldoria::manpage;
    std::string page = mp::TitleLine({argv[2], argv[3], argv[4], "Games"});
    for (int i = 5; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            std::cerr << "manpage: cannot read " << argv[i] << "\n";
            return 1;
        }
        page += mp::ToRoff(text.str());
    }
    const std::filesystem::path output = argv[1];
    const std::filesystem::path partial = output.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << page;
        out.close();
        if (!out) {
            std::cerr << "manpage: cannot write " << partial << "\n";
            std::filesystem::remove(partial);
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, output, error);
    if (error) {
        std::cerr << "manpage: cannot write " << output << ": " << error.message() << "\n";
        return 1;
    }
    return 0;
}
