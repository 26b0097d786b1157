// Reading PNG files back in the tests with libpng: an outside check of the
// project's own PNG writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veldoria::test {

// The PNG's width, height and pixels as 0xAARRGGBB, whatever its colour
// type; false when libpng refuses it.
bool DecodePng(const std::string& bytes, int& w, int& h, std::vector<std::uint32_t>& argb);

}  // namespace veldoria::test
