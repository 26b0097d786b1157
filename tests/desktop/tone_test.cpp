#include "frontend/sdl/tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace veldoria::desktop {
namespace {

constexpr int kRate = 48000;

// Render until the generator is idle; returns every sample up to and
// including the last one of the queued sound.
std::vector<std::int16_t> RenderAll(ToneGenerator& tones, std::size_t chunk = 256) {
    std::vector<std::int16_t> all;
    std::vector<std::int16_t> buffer(chunk);
    while (!tones.Idle()) {
        tones.Render(buffer.data(), buffer.size());
        all.insert(all.end(), buffer.begin(), buffer.end());
    }
    return all;
}

TEST(ToneGenerator, SampleCountsAreExactToTheSample) {
    struct Case {
        double ticks;
        int rate;
        std::int64_t expected;
    };
    // ticks x 65536 / 1193182 seconds, rounded: 0.5 ticks at 48 kHz is
    // 1318.29 samples; one tick at 44.1 kHz 2422.17; 18 ticks 47456.45.
    for (auto [ticks, rate, expected] : {Case{0.5, 48000, 1318},
                                         {1.0, 44100, 2422},
                                         {18.0, 48000, 47456},
                                         {0.04, 48000, 105},
                                         {0.0, 48000, 0},
                                         {-1.0, 48000, 0}}) {
        EXPECT_EQ(ToneGenerator::SamplesFor(ticks, rate), expected) << ticks << " at " << rate;
    }
}

TEST(ToneGenerator, TonesPlayInOrderForExactlyTheirLength) {
    ToneGenerator tones(kRate);
    tones.Queue(200, 0.5);
    tones.Queue(0, 0.5);  // a silence keeps its place
    tones.Queue(1000, 0.9);
    // Render in odd-sized pieces, so tones end inside a buffer.
    std::vector<std::int16_t> all = RenderAll(tones, 333);
    const std::int64_t first = ToneGenerator::SamplesFor(0.5, kRate);
    const std::int64_t third = ToneGenerator::SamplesFor(0.9, kRate);
    // The last non-silent sample ends the third tone.
    const auto lastSound = std::find_if(all.rbegin(), all.rend(), [](auto s) { return s != 0; });
    EXPECT_EQ(all.rend() - lastSound, 2 * first + third);
    // Nothing sounds during the silence.
    EXPECT_TRUE(
        std::all_of(all.begin() + first, all.begin() + 2 * first, [](auto s) { return s == 0; }));
    // The first tone is a square wave of 200 Hz: 240 samples a period, the
    // sign changing every 120 samples.
    EXPECT_GT(all[60], 0);
    EXPECT_LT(all[180], 0);
    EXPECT_GT(all[300], 0);
}

TEST(ToneGenerator, EdgesRampSoNoToneClicks) {
    const double rampSeconds = 0.0015;
    const int ramp = 72;  // 1.5 ms at 48 kHz
    const std::int16_t amplitude = 6000;
    ToneGenerator tones(kRate, rampSeconds, amplitude);
    tones.Queue(100, 1.0);  // 100 Hz: the first half period is 240 samples of +
    std::vector<std::int16_t> all = RenderAll(tones);
    const std::int64_t length = ToneGenerator::SamplesFor(1.0, kRate);
    // Starts and ends close to silence, rises steadily to full strength.
    EXPECT_LT(std::abs(all[0]), amplitude / 50);
    EXPECT_LT(std::abs(all[length - 1]), amplitude / 50);
    for (int i = 1; i < ramp; ++i) EXPECT_GT(all[i], all[i - 1]) << i;
    EXPECT_EQ(all[ramp], amplitude);
    EXPECT_EQ(all[ramp + 100], amplitude);
    // No step between neighbouring samples is larger than the ramp allows,
    // except where the wave itself flips sign at full strength.
    int jumps = 0;
    for (std::int64_t i = 1; i < length; ++i) {
        if (std::abs(all[i] - all[i - 1]) > amplitude / ramp + 1) ++jumps;
    }
    const int flips = static_cast<int>(length / 240);  // half periods inside the tone
    EXPECT_LE(jumps, flips);
}

TEST(ToneGenerator, ShortTonesRampOverHalfTheirLength) {
    ToneGenerator tones(kRate);
    tones.Queue(100, 0.04);  // the island events' tick: 105 samples
    std::vector<std::int16_t> all = RenderAll(tones);
    const auto peak = std::max_element(all.begin(), all.begin() + 105);
    EXPECT_NEAR(peak - all.begin(), 52, 1);
    EXPECT_GT(*peak, 0);
    EXPECT_LT(all[0], *peak / 20);
    EXPECT_LT(all[104], *peak / 20);
}

TEST(ToneGenerator, FrequenciesTheOutputCannotCarryAreSilent) {
    for (int hertz : {0, -50, kRate / 2, 40000}) {
        ToneGenerator tones(kRate);
        tones.Queue(hertz, 1.0);
        std::vector<std::int16_t> all = RenderAll(tones);
        EXPECT_GE(static_cast<std::int64_t>(all.size()), ToneGenerator::SamplesFor(1.0, kRate));
        EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](auto s) { return s == 0; })) << hertz;
    }
}

TEST(ToneGenerator, QueuedSoundIsBounded) {
    ToneGenerator tones(kRate);
    // Far more than the bound: 1000 tones of one tick is 55 seconds.
    for (int i = 0; i < 1000; ++i) tones.Queue(440, 1.0);
    const std::vector<std::int16_t> all = RenderAll(tones, 4800);
    EXPECT_LE(static_cast<double>(all.size()), (ToneGenerator::kMaxQueuedSeconds + 0.1) * kRate);
    // Once played out, new tones are taken again.
    tones.Queue(440, 1.0);
    EXPECT_FALSE(tones.Idle());
}

}  // namespace
}  // namespace veldoria::desktop
