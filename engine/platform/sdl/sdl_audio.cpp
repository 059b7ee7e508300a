/*
 * Opens an SDL output device whose callback, on SDL's audio thread, has AudioMixer fill each
 * buffer. The mixer is told it is live only while a device is open, and the channel count and rate
 * passed to it are those SDL granted, not those asked for.
 */
#include "engine/platform/sdl/sdl_audio.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

#include <SDL2/SDL.h>

#include <string>

namespace engine::sdl {

AudioDevice::~AudioDevice() {
    AudioMixer::Instance().SetLive(false);
    // Closing the device ends its callbacks, so none can use this object once it is gone.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    // Set before the device is tried, so the destructor shuts the subsystem down even when opening
    // fails.
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only rate and channels may differ from the request; samples stay float, which Callback's
    // cast relies on.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device_) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    channels_ = have.channels;
    rate_ = have.freq;
    AudioMixer::Instance().SetLive(true);
    // SDL opens devices paused, so channels_ and rate_ are set before the first callback reads
    // them.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::SetPaused(bool paused) {
    AudioMixer::Instance().SetPaused(paused);
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // For 1024 stereo frames: 8192 bytes / 4 / 2 = 1024.
    const int frames = bytes / int(sizeof(float)) / device->channels_;
    AudioMixer::Instance().Mix(reinterpret_cast<float*>(stream), frames, device->channels_, device->rate_);
}

} // namespace engine::sdl
