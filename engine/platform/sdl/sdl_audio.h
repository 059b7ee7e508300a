// engine/platform/sdl/sdl_audio.h — the SDL audio device that pulls mixed samples from the
// engine's AudioMixer. No device (no sound card, no audio driver) is not an error: the game
// runs silent after one warning, and audio sources keep time on the game clock.
#pragma once
#include <cstdint>

namespace engine::sdl {

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open();  // false (after a warning) when the game must run silent
    bool IsOpen() const { return device_ != 0; }
    void SetPaused(bool paused);

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    int channels_ = 2;
    int rate_ = 44100;
    bool subsystem_ = false;
};

} // namespace engine::sdl
