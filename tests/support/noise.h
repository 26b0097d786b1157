// Test data with no repeats for a compressor to find.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace veldoria::test {

// n bytes of a fixed pseudo-random sequence, the same for the same seed.
inline std::string Noise(std::size_t n, std::uint32_t seed) {
    std::string out(n, '\0');
    for (char& c : out) {
        seed = seed * 1103515245U + 12345U;
        c = static_cast<char>(seed >> 24);
    }
    return out;
}

}  // namespace veldoria::test
