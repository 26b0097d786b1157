/*
 * Connects a tone queue to an SDL audio device. Tone adds to the queue on the caller's thread, and
 * Fill, which SDL calls on its audio thread, takes samples out and scales them by the level;
 * mutex_ guards the queue between them. While device_ is 0, Tone and the destructor do nothing.
 */
#include "frontend/sdl/speaker.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <iostream>

namespace veldoria::desktop {

Speaker::Speaker(int volume, bool mute) {
    SetLevel(volume, mute);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "veldoria: no sound (" << SDL_GetError() << ")\n";
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;  // about 11 ms: a tone starts at once
    wanted.callback = &Speaker::Fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    tones_ = std::make_unique<ToneGenerator>(wanted.freq);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        std::cerr << "veldoria: no sound (" << SDL_GetError() << ")\n";
        // The destructor returns early while device_ is 0, so the subsystem is shut down here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device may run at another rate than asked for, and tone lengths are counted in samples.
    // It is still paused, so Fill cannot be using the generator replaced here.
    if (got.freq != wanted.freq) tones_ = std::make_unique<ToneGenerator>(got.freq);
    SDL_PauseAudioDevice(device_, 0);
}

Speaker::~Speaker() {
    if (device_ == 0) return;
    // Closing the device ends the callbacks, so Fill no longer runs when tones_ and mutex_ are
    // destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::SetLevel(int volume, bool mute) {
    const std::lock_guard lock(mutex_);
    level_ = mute ? 0 : std::clamp(volume, 0, 100);
}

void Speaker::Tone(int hertz, double ticks) {
    if (device_ == 0 || level_ == 0) return;
    const std::lock_guard lock(mutex_);
    tones_->Queue(hertz, ticks);
}

void SDLCALL Speaker::Fill(void* self, Uint8* stream, int length) {
    auto* speaker = static_cast<Speaker*>(self);
    const std::lock_guard lock(speaker->mutex_);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    speaker->tones_->Render(samples, count);
    if (speaker->level_ == 100) return;
    // The loudness follows the volume on a square law, as the ear hears it.
    const int gain = speaker->level_ * speaker->level_;
    // At level 50 the gain is 2500, so a sample of 6000 becomes 1500. At level 0 the samples
    // become zero, but Render has already taken them, so queued tones still run out while muted.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(samples[i] * gain / 10000);
}

}  // namespace veldoria::desktop
