#include "platform/number_lines.h"

#include <string>

namespace veldoria {

namespace {

constexpr std::size_t kPrintZone = 14;

bool IsLineEnd(char ch) {
    return ch == '\r' || ch == '\n';
}
bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}
// What may separate two numbers.
bool IsSeparator(char ch) {
    return ch == ' ' || ch == ',' || IsLineEnd(ch);
}

}  // namespace

void AppendNumberLine(std::string& out, std::initializer_list<int> values) {
    std::size_t column = 0;
    bool first = true;
    for (int value : values) {
        if (!first) {
            const std::size_t pad = kPrintZone - column % kPrintZone;
            out.append(pad, ' ');
            column += pad;
        }
        first = false;
        const long long wide = value;
        std::string text = value < 0 ? "-" : " ";
        text += std::to_string(wide < 0 ? -wide : wide);
        text += ' ';
        out += text;
        column += text.size();
    }
    out += "\r\n";
}

std::optional<std::int16_t> NumberReader::Next() {
    // Blanks and line ends before a number only separate it from the last.
    std::size_t pos = pos_;
    while (pos < text_.size() && (text_[pos] == ' ' || IsLineEnd(text_[pos]))) ++pos;

    bool negative = false;
    if (pos < text_.size() && (text_[pos] == '-' || text_[pos] == '+')) {
        negative = text_[pos] == '-';
        ++pos;
    }
    const std::size_t digitsStart = pos;
    long value = 0;
    while (pos < text_.size() && IsDigit(text_[pos])) {
        // Stop growing once too large: the number fails below either way.
        if (value <= 32768) value = value * 10 + (text_[pos] - '0');
        ++pos;
    }
    // A missing number, or one that runs into anything but a separator, is
    // a failure.  The position stays, so every later read fails as well.
    if (pos == digitsStart) return std::nullopt;
    if (pos < text_.size() && !IsSeparator(text_[pos])) return std::nullopt;
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;

    // The blanks after the number, then one comma or one line end (CR LF
    // counts as one), belong to it.
    while (pos < text_.size() && text_[pos] == ' ') ++pos;
    if (pos < text_.size() && text_[pos] == ',') {
        ++pos;
    } else if (pos < text_.size() && text_[pos] == '\r') {
        ++pos;
        if (pos < text_.size() && text_[pos] == '\n') ++pos;
    } else if (pos < text_.size() && text_[pos] == '\n') {
        ++pos;
    }
    pos_ = pos;
    return static_cast<std::int16_t>(value);
}

bool NumberReader::AtEnd() const {
    for (std::size_t pos = pos_; pos < text_.size(); ++pos)
        if (!IsSeparator(text_[pos])) return false;
    return true;
}

}  // namespace veldoria
