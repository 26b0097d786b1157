/*
 * Turns packed 0xRRGGBB colours into figures for how different and how contrasting they look.
 * SeenDifference runs the whole chain: each colour is made linear, passed through a deficiency
 * matrix, clipped, converted to L*a*b*, and the pair is compared by DeltaE2000. Contrast takes a
 * shorter path, from linear values straight to luminance. Nothing is kept between calls; the
 * functions share only the constant tables.
 */
#include "colour_science.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veldoria::colour {

namespace {

using Matrix = std::array<Triple, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};
// Linear sRGB to CIE XYZ, and the D65 white point.
constexpr Matrix kToXyz = {{{0.4124564, 0.3575761, 0.1804375},
                            {0.2126729, 0.7151522, 0.0721750},
                            {0.0193339, 0.1191920, 0.9503041}}};
// Matches the row sums of kToXyz, so linear (1, 1, 1) comes out as L* 100 with a* and b* at 0, to
// rounding. Change the two together.
constexpr Triple kWhite = {0.95047, 1.0, 1.08883};

Triple Apply(const Matrix& m, const Triple& v) {
    Triple out{};
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

double Decode(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Cube root above d cubed (about 0.0089), a straight line below it. The two meet at 6/29, and t =
// 0 gives 4/29, which makes black's L* exactly 116 * 4/29 - 16 = 0.
double LabF(double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Hue angle in degrees, 0..360.
double Hue(double b, double a) {
    // A grey has no hue; DeltaE2000 counts on the 0 when it adds the two hues.
    if (a == 0 && b == 0) return 0;
    const double h = std::atan2(b, a) * 180.0 / std::numbers::pi;
    return h < 0 ? h + 360 : h;
}

// Rises from 0 for greys towards 1 for strong chroma, with sqrt(0.5) at 25. The constant term
// keeps the divisor above zero.
double Pow7Ratio(double c) {
    const double c7 = std::pow(c, 7);
    return std::sqrt(c7 / (c7 + std::pow(25.0, 7)));
}

}  // namespace

const char* VisionName(Vision vision) {
    switch (vision) {
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
        default:
            return "normal vision";
    }
}

Triple LinearRgb(std::uint32_t rgb) {
    return {Decode(((rgb >> 16) & 255) / 255.0), Decode(((rgb >> 8) & 255) / 255.0),
            Decode((rgb & 255) / 255.0)};
}

// Each matrix row sums to about 1, so greys pass unchanged, but saturated colours can leave the
// range: pure green under protanopia gets red 1.052583 and blue -0.048116, clipped to 1 and 0.
// Normal matches no branch and is only clipped.
Triple Simulate(const Triple& linear, Vision vision) {
    Triple out = linear;
    if (vision == Vision::Protanopia) out = Apply(kProtanopia, linear);
    if (vision == Vision::Deuteranopia) out = Apply(kDeuteranopia, linear);
    if (vision == Vision::Tritanopia) out = Apply(kTritanopia, linear);
    for (double& c : out) c = std::clamp(c, 0.0, 1.0);
    return out;
}

Triple Lab(const Triple& linear) {
    const Triple xyz = Apply(kToXyz, linear);
    const double fx = LabF(xyz[0] / kWhite[0]);
    const double fy = LabF(xyz[1] / kWhite[1]);
    const double fz = LabF(xyz[2] / kWhite[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE2000(const Triple& lab1, const Triple& lab2) {
    const double cBar = (std::hypot(lab1[1], lab1[2]) + std::hypot(lab2[1], lab2[2])) / 2;
    // Stretches a* by up to half for near-greys and hardly at all for strong colours. Chroma and
    // hue below must use the stretched values.
    const double g = 0.5 * (1 - Pow7Ratio(cBar));
    const double a1 = (1 + g) * lab1[1], a2 = (1 + g) * lab2[1];
    const double c1 = std::hypot(a1, lab1[2]), c2 = std::hypot(a2, lab2[2]);
    const double h1 = Hue(lab1[2], a1), h2 = Hue(lab2[2], a2);
    double dh = 0;
    if (c1 * c2 != 0) {
        // Takes the short way round the circle: 350 to 10 degrees is -340, which becomes 20.
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = lab2[0] - lab1[0];
    const double dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
    const double lBar = (lab1[0] + lab2[0]) / 2;
    const double cBarP = (c1 + c2) / 2;
    // When either colour is grey the sum stands as it is, since the grey adds 0 and leaves the
    // other's hue.
    double hBar = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::fabs(h1 - h2) <= 180) {
            hBar = (h1 + h2) / 2;
        } else {
            // The mean must lie on the shorter arc: 300 and 20 give (320 + 360) / 2 = 340, not
            // 160.
            hBar = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Radians(hBar - 30)) + 0.24 * std::cos(Radians(2 * hBar)) +
                     0.32 * std::cos(Radians(3 * hBar + 6)) -
                     0.20 * std::cos(Radians(4 * hBar - 63));
    const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    // Weighs in only near hue 275. It multiplies c by h, so dC and dH must keep their signs.
    const double rT = -std::sin(Radians(2 * dTheta)) * 2 * Pow7Ratio(cBarP);
    const double l50 = (lBar - 50) * (lBar - 50);
    const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sC = 1 + 0.045 * cBarP;
    const double sH = 1 + 0.015 * cBarP * t;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double Luminance(std::uint32_t rgb) {
    const Triple v = LinearRgb(rgb);
    return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
}

// The order of the colours doesn't matter. Black on white gives 1.05 / 0.05 = 21, and equal
// colours give 1.
double Contrast(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double SeenDifference(std::uint32_t a, std::uint32_t b, Vision vision) {
    return DeltaE2000(Lab(Simulate(LinearRgb(a), vision)), Lab(Simulate(LinearRgb(b), vision)));
}

}  // namespace veldoria::colour
