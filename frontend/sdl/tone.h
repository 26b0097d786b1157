// The PC speaker as sound samples: square-wave tones played one after the
// other, each exactly as long as the game asked, with short ramps at both
// edges so that no tone starts or ends with a click.  No SDL here: the audio
// callback of the desktop host pulls samples from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace veldoria::desktop {

class ToneGenerator {
  public:
    // Samples per second of the output, the length of each edge ramp and the
    // loudness of a full square wave (of 32767).
    explicit ToneGenerator(int sampleRate, double rampSeconds = 0.0015,
                           std::int16_t amplitude = 6000);

    // Samples a tone of the given length in clock ticks lasts: ticks x 65536
    // / 1193182 seconds, rounded to the nearest sample.
    static std::int64_t SamplesFor(double ticks, int sampleRate);

    // Queue a tone after those already queued.  A frequency the output cannot
    // carry (0 or less, or half the sample rate and above) is a silence of the
    // same length.  Tones beyond kMaxQueuedSeconds of queued sound are dropped,
    // so a game sounding tones faster than they play never piles up sound.
    void Queue(int hertz, double ticks);
    static constexpr double kMaxQueuedSeconds = 4.0;

    // Fill out with the next count samples: the queued tones, then silence.
    void Render(std::int16_t* out, std::size_t count);

    // Nothing is queued or playing.
    bool Idle() const { return tones_.empty(); }
    int sampleRate() const { return sampleRate_; }

  private:
    struct Tone {
        std::uint32_t step;  // phase step per sample; 0 for a silence
        std::int64_t length;
        std::int64_t done;
    };
    std::int16_t Sample(const Tone& tone) const;

    int sampleRate_;
    std::int64_t ramp_;
    std::int16_t amplitude_;
    std::uint32_t phase_ = 0;
    std::int64_t queued_ = 0;  // samples still to play
    std::deque<Tone> tones_;
};

}  // namespace veldoria::desktop
