// Colour science for the palette figures, written from the published
// formulas: sRGB (IEC 61966-2-1), CIE 1976 L*a*b* under D65, the CIEDE2000
// colour difference (Sharma, Wu and Dalal 2005), the colour vision
// deficiency simulation of Machado, Oliveira and Fernandes (2009) at full
// severity, and WCAG 2 contrast.
#pragma once

#include <array>
#include <cstdint>

namespace veldoria::colour {

using Triple = std::array<double, 3>;

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia,
                                                   Vision::Deuteranopia, Vision::Tritanopia};
const char* VisionName(Vision vision);

// 0xRRGGBB to linear RGB, each 0..1.
Triple LinearRgb(std::uint32_t rgb);
// Linear RGB as seen with the deficiency, clipped to 0..1.
Triple Simulate(const Triple& linear, Vision vision);
// Linear RGB to CIE L*a*b* (D65 white).
Triple Lab(const Triple& linear);
// CIEDE2000 difference of two L*a*b* colours (kL = kC = kH = 1).
double DeltaE2000(const Triple& lab1, const Triple& lab2);
// WCAG relative luminance and the contrast ratio of two colours.
double Luminance(std::uint32_t rgb);
double Contrast(std::uint32_t a, std::uint32_t b);

// The difference of two sRGB colours as seen with the deficiency.
double SeenDifference(std::uint32_t a, std::uint32_t b, Vision vision);

}  // namespace veldoria::colour
