// The PC speaker through SDL audio: tones queue in order and play from the
// audio thread at the volume set.  Without an audio device the speaker is
// silent and every call is harmless.
#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <memory>
#include <mutex>

#include "frontend/sdl/tone.h"

namespace veldoria::desktop {

class Speaker {
  public:
    // Opens the default audio device; when it cannot, the speaker stays
    // silent (and says so once on standard error).  volume is 0..100.
    Speaker(int volume, bool mute);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Queue a square-wave tone of hertz for a length in clock ticks.
    void Tone(int hertz, double ticks);
    // True when sound reaches an audio device.
    bool audible() const { return device_ != 0; }
    // Volume 0..100; muted plays nothing whatever the volume.
    void SetLevel(int volume, bool mute);

  private:
    static void SDLCALL Fill(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    std::mutex mutex_;  // guards tones_ against the audio thread
    std::unique_ptr<ToneGenerator> tones_;
    int level_ = 100;  // 0..100, 0 when muted; guarded by mutex_
};

}  // namespace veldoria::desktop
