// Any bytes read as number lines: the reader must stop with a failure or at
// the end, never crash, and every number it gives must survive being written
// as a number line and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/number_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    veldoria::NumberReader reader(text);
    std::vector<std::int16_t> numbers;
    while (auto number = reader.Next()) {
        numbers.push_back(*number);
        // Every number takes at least one character of the text.
        if (numbers.size() > size) std::abort();
    }
    // After the last number the reader stays where it stopped.
    if (reader.Next()) std::abort();

    std::string written;
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        if (i + 1 < numbers.size())
            veldoria::AppendNumberLine(written, {numbers[i], numbers[i + 1]});
        else
            veldoria::AppendNumberLine(written, {numbers[i]});
    }
    veldoria::NumberReader again(written);
    for (std::int16_t number : numbers)
        if (again.Next() != number) std::abort();
    if (!again.AtEnd() || again.Next()) std::abort();
    return 0;
}
