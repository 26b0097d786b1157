// The palettes' figures, computed here from the published formulas: the
// smallest colour difference between two faction colours under each kind of
// vision, and the contrast of the white labels on each faction colour.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

#include "colour_science.h"
#include "frontend/palettes.h"
#include "game/island.h"

namespace veldoria {
namespace {

using colour::Vision;

// The closest two faction colours of the palette as seen with the vision.
double SmallestFactionDifference(const Palette& palette, Vision vision) {
    double smallest = 1e9;
    for (int a = 1; a <= kFactions; ++a) {
        for (int b = a + 1; b <= kFactions; ++b) {
            smallest = std::min(smallest,
                                colour::SeenDifference(palette.colours[FactionColour[a]],
                                                       palette.colours[FactionColour[b]], vision));
        }
    }
    return smallest;
}

double SmallestLabelContrast(const Palette& palette) {
    double smallest = 1e9;
    for (int f = 1; f <= kFactions; ++f) {
        smallest = std::min(
            smallest, colour::Contrast(palette.colours[15], palette.colours[FactionColour[f]]));
    }
    return smallest;
}

// The closest two faction colours of the palette in lightness alone: the
// luminance contrast of the pair.
double SmallestLightnessContrast(const Palette& palette) {
    double smallest = 1e9;
    for (int a = 1; a <= kFactions; ++a) {
        for (int b = a + 1; b <= kFactions; ++b) {
            smallest = std::min(smallest, colour::Contrast(palette.colours[FactionColour[a]],
                                                           palette.colours[FactionColour[b]]));
        }
    }
    return smallest;
}

TEST(ColourScience, Ciede2000MatchesThePublishedTestPairs) {
    struct Pair {
        colour::Triple a, b;
        double expected;
    };
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(colour::DeltaE2000(p.a, p.b), p.expected, 5e-5);
        EXPECT_NEAR(colour::DeltaE2000(p.b, p.a), p.expected, 5e-5);
    }
}

TEST(ColourScience, WhiteOnBlackIsTwentyOneToOne) {
    EXPECT_NEAR(colour::Contrast(0xFFFFFF, 0x000000), 21.0, 1e-9);
    EXPECT_NEAR(colour::Contrast(0x000000, 0xFFFFFF), 21.0, 1e-9);
}

// The standard colours' known weaknesses, which the accessible palette
// exists to mend: the measured figures come out as published.
TEST(PaletteFigures, EgaFactionColoursAsMeasured) {
    EXPECT_NEAR(SmallestLightnessContrast(*PaletteByName("ega")), 1.04, 0.005)
        << "red and dark grey share a lightness";
    const Palette ega = *PaletteByName("ega");
    EXPECT_NEAR(SmallestFactionDifference(ega, Vision::Normal), 28.3, 0.05);
    EXPECT_NEAR(SmallestFactionDifference(ega, Vision::Protanopia), 21.2, 0.05);
    EXPECT_NEAR(SmallestFactionDifference(ega, Vision::Deuteranopia), 19.0, 0.05);
    EXPECT_NEAR(SmallestFactionDifference(ega, Vision::Tritanopia), 17.45, 0.1);
    EXPECT_NEAR(SmallestLabelContrast(ega), 3.1, 0.05);
}

TEST(PaletteFigures, EgaIsTheGameColoursUnchanged) {
    EXPECT_EQ(PaletteByName("ega")->colours, kEgaPalette);
    EXPECT_EQ(kPalettes.front().name, "ega");
    EXPECT_FALSE(PaletteByName("EGA"));
    EXPECT_FALSE(PaletteByName(""));
}

TEST(PaletteFigures, AccessiblePaletteKeepsFactionsApartForEveryVision) {
    const Palette palette = *PaletteByName("accessible");
    for (Vision vision : colour::kVisions) {
        const double smallest = SmallestFactionDifference(palette, vision);
        std::printf("accessible, %s: smallest faction difference %.1f\n",
                    colour::VisionName(vision), smallest);
        EXPECT_GE(smallest, 25.0) << colour::VisionName(vision);
    }
    // Told apart by lightness too, so no pair relies on hue alone.
    const double lightness = SmallestLightnessContrast(palette);
    std::printf("accessible: smallest lightness contrast between factions %.2f:1\n", lightness);
    EXPECT_GE(lightness, 1.45);
    const double contrast = SmallestLabelContrast(palette);
    std::printf("accessible: smallest white label contrast %.2f:1\n", contrast);
    EXPECT_GE(contrast, 4.5);
}

// The faction panel writes each faction's name and count in its colour on
// white: readable in every palette (3:1 is the least for the panel's bold
// large-cell text; the accessible palette reaches the 4.5:1 of body text).
TEST(PaletteFigures, FactionPanelReadableInEveryPalette) {
    for (const Palette& palette : kPalettes) {
        EXPECT_EQ(palette.colours[15], 0xFFFFFFu) << palette.name;
        for (int f = 1; f <= kFactions; ++f) {
            EXPECT_GE(colour::Contrast(palette.colours[FactionColour[f]], palette.colours[15]), 3.0)
                << palette.name << " " << FactionName[f];
        }
    }
}

}  // namespace
}  // namespace veldoria
