// Markdown to roff for the manual page: one pass over the lines, one block
// (heading, paragraph, list item) at a time.
#include "tools/manpage/manpage.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace veldoria::manpage {
namespace {

std::string Trimmed(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Plain text with roff's markup characters made literal.  In code and bold
// spans (options, program names) every "-" is a minus sign, so they stay
// copyable and unbroken; in running text only a free-standing " - " is.
// Code spans (keys, the game's prompts such as "CITY/FROM ?:") also keep
// their blanks unbreakable, so a line never ends inside one.
std::string Escaped(std::string_view text, bool literal, bool code = false) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const bool freeDash =
            i > 0 && text[i - 1] == ' ' && i + 1 < text.size() && text[i + 1] == ' ';
        if (ch == '\\') {
            out += "\\e";
        } else if (ch == '-' && (literal || freeDash)) {
            out += "\\-";
        } else if (ch == ' ' && code) {
            out += "\\ ";
        } else {
            out += ch;
        }
    }
    return out;
}

// One line of running text: `code` and **bold** spans become bold, *spans*
// italic, the rest is escaped.  An unclosed marker is kept as it stands.
std::string Inline(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool code = text[i] == '`';
        const bool bold = StartsWith(text.substr(i), "**");
        const bool italic = !bold && text[i] == '*';
        const std::string_view marker = code ? "`" : bold ? "**" : "*";
        const std::size_t close =
            code || bold || italic ? text.find(marker, i + marker.size()) : std::string_view::npos;
        if (close == std::string_view::npos || close == i + marker.size()) {
            const std::size_t next = text.find_first_of("`*", i + 1);
            const std::size_t stop = next == std::string_view::npos ? text.size() : next;
            out += Escaped(text.substr(i, stop - i), false);
            i = stop;
            continue;
        }
        const std::string_view inner = text.substr(i + marker.size(), close - i - marker.size());
        out += (italic ? "\\fI" : "\\fB") + Escaped(inner, !italic, code) + "\\fR";
        i = close + marker.size();
    }
    return out;
}

// A line of output text, safe from being read as a request.
std::string TextLine(std::string_view markdownLine) {
    const std::string line = Inline(Trimmed(markdownLine));
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) return "\\&" + line;
    return line;
}

// A section heading in capitals, as manual pages have them.
std::string Heading(std::string_view text) {
    std::string upper = Escaped(Trimmed(text), false);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return upper;
}

// The opening of a list item: a tagged paragraph for "`name`: text", else a
// bullet.  Returns the item's own text after the tag.
std::string ListItemStart(std::string_view item, std::ostringstream& out) {
    if (item.size() > 1 && item[0] == '`') {
        const std::size_t close = item.find('`', 1);
        if (close != std::string_view::npos && StartsWith(item.substr(close + 1), ": ")) {
            out << ".TP\n\\fB" << Escaped(item.substr(1, close - 1), true, true) << "\\fR\n";
            return std::string(item.substr(close + 3));
        }
    }
    out << ".IP \\(bu 2\n";
    return std::string(item);
}

}  // namespace

std::string TitleLine(const PageTitle& title) {
    return ".TH " + title.name + " " + title.section + " \"\" \"" + title.source + "\" \"" +
           title.manual + "\"\n";
}

std::string ToRoff(std::string_view markdown) {
    std::ostringstream out;
    std::istringstream in{std::string(markdown)};
    std::string line;
    bool inBlock = false;  // a paragraph or list item is open: lines go on in it
    while (std::getline(in, line)) {
        const std::string text = Trimmed(line);
        if (text.empty()) {
            inBlock = false;
            continue;
        }
        if (StartsWith(text, "### ")) {
            out << ".SS " << Escaped(Trimmed(text.substr(4)), false) << "\n";
            inBlock = false;
        } else if (StartsWith(text, "# ") || StartsWith(text, "## ")) {
            out << ".SH " << Heading(text.substr(text.find(' ') + 1)) << "\n";
            inBlock = false;
        } else if (StartsWith(text, "- ")) {
            const std::string rest = ListItemStart(text.substr(2), out);
            if (!Trimmed(rest).empty()) out << TextLine(rest) << "\n";
            inBlock = true;
        } else {
            if (!inBlock) out << ".PP\n";
            out << TextLine(text) << "\n";
            inBlock = true;
        }
    }
    return out.str();
}

}  // namespace veldoria::manpage
