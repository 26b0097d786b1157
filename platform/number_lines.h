// Number lines: the text form of the saved game and the score table.
// A number is its sign character (blank for zero and positive), its digits
// and one blank; a second number on the line starts at the next print zone of
// 14 characters; every line ends with CR LF.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace veldoria {

// Append one number line holding the values to out.
void AppendNumberLine(std::string& out, std::initializer_list<int> values);

// Reads numbers in order from outside text: blanks, commas and line ends
// separate them.  Anything that is not a 16-bit whole number is a failure,
// never a made-up value.
class NumberReader {
  public:
    explicit NumberReader(std::string_view text) : text_(text) {}
    // The next number, or nothing when the text holds no further number or
    // what follows is not one.
    std::optional<std::int16_t> Next();
    // True when only separators remain.
    bool AtEnd() const;

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace veldoria
