#include "frontend/sdl/tone.h"

#include <algorithm>
#include <cmath>

namespace veldoria::desktop {

namespace {
constexpr double kSecondsPerTick = 65536.0 / 1193182.0;
}

ToneGenerator::ToneGenerator(int sampleRate, double rampSeconds, std::int16_t amplitude)
    : sampleRate_(std::max(sampleRate, 1)),
      ramp_(std::max<std::int64_t>(1, std::llround(rampSeconds * sampleRate_))),
      amplitude_(amplitude) {}

std::int64_t ToneGenerator::SamplesFor(double ticks, int sampleRate) {
    if (!(ticks > 0)) return 0;
    return std::llround(ticks * kSecondsPerTick * sampleRate);
}

void ToneGenerator::Queue(int hertz, double ticks) {
    const std::int64_t length = SamplesFor(ticks, sampleRate_);
    if (length <= 0) return;
    if (queued_ + length > static_cast<std::int64_t>(kMaxQueuedSeconds * sampleRate_)) return;
    std::uint32_t step = 0;
    if (hertz > 0 && 2LL * hertz < sampleRate_) {
        // A full turn of the phase is 2^32: one period of the wave.
        step = static_cast<std::uint32_t>((static_cast<std::uint64_t>(hertz) << 32) /
                                          static_cast<std::uint64_t>(sampleRate_));
    }
    tones_.push_back({step, length, 0});
    queued_ += length;
}

std::int16_t ToneGenerator::Sample(const Tone& tone) const {
    if (tone.step == 0) return 0;
    // Linear ramps over the first and last ramp_ samples (shorter tones ramp
    // over half their length), measured at the middle of each sample so the
    // very first and last samples are close to silence.
    const std::int64_t ramp = std::min(ramp_, std::max<std::int64_t>(1, tone.length / 2));
    const double fromStart = static_cast<double>(tone.done) + 0.5;
    const double fromEnd = static_cast<double>(tone.length - tone.done) - 0.5;
    const double gain =
        std::min({1.0, fromStart / static_cast<double>(ramp), fromEnd / static_cast<double>(ramp)});
    const double level = (phase_ & 0x80000000U) != 0 ? -amplitude_ : amplitude_;
    return static_cast<std::int16_t>(std::lround(level * gain));
}

void ToneGenerator::Render(std::int16_t* out, std::size_t count) {
    std::size_t i = 0;
    while (i < count && !tones_.empty()) {
        Tone& tone = tones_.front();
        if (tone.done == 0) phase_ = 0;
        for (; i < count && tone.done < tone.length; ++i, ++tone.done) {
            out[i] = Sample(tone);
            phase_ += tone.step;
        }
        if (tone.done >= tone.length) {
            queued_ -= tone.length;
            tones_.pop_front();
        }
    }
    std::fill(out + i, out + count, std::int16_t{0});
}

}  // namespace veldoria::desktop
