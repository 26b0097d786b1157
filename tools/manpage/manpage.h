// The manual page: the game's Markdown texts (the player's manual and the
// page's own sections) turned into a roff page for man(1).
#pragma once

#include <string>
#include <string_view>

namespace veldoria::manpage {

// What the page's title line says.
struct PageTitle {
    std::string name;     // "VELDORIA"
    std::string section;  // "6"
    std::string source;   // "veldoria 2.0.0"
    std::string manual;   // "Games"
};

// The .TH line that opens the page.
std::string TitleLine(const PageTitle& title);

// One Markdown text as roff.  The Markdown is the small set the game's texts
// use: "#", "##" and "###" headings (the first two become sections in
// capitals, the third subsections as written), paragraphs, "- " list items (an item that starts
// with a `code` span and ": " becomes a tagged paragraph, any other a bullet), `code` and **bold**
// spans (both bold) and *italic* ones.  Everything roff would take as its own markup is escaped:
// backslashes, a line that starts with "." or "'", the minus signs of options, of program names and
// of " - " in running text.
std::string ToRoff(std::string_view markdown);

}  // namespace veldoria::manpage
