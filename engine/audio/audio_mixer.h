// engine/audio/audio_mixer.h — mixes playing clips into the output buffer. The windowed backend
// opens the audio device, marks the mixer as live and calls Mix from the device's thread; with
// no device (headless, or no sound card) nothing is mixed and sources keep time on the game
// clock instead. Start/Stop/Set* are for the main thread; Mix is for the audio thread.
#pragma once
#include "engine/audio/audio_clip.h"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

struct VoiceHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
};

class AudioMixer {
public:
    static constexpr int kMaxVoices = 32;

    static AudioMixer& Instance();

    // True while an output device pulls samples (set by the backend). Going live hands every
    // source already playing on the game clock a voice where it has got to, so a sound started
    // before the device opened (the music at scene load) is heard.
    bool IsLive() const { return live_; }
    void SetLive(bool live);
    // The application pause holds every voice where it is.
    void SetPaused(bool paused);

    // A new voice from `atSeconds` into the clip; an empty handle when the clip is empty or
    // every voice is busy (the quietest looping-free voice is not stolen: sounds are short).
    VoiceHandle Start(const AudioClip& clip, float volume, float pitch, bool loop, float atSeconds = 0.0f);
    void Stop(VoiceHandle voice);
    void StopAll();
    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetLoop(VoiceHandle voice, bool loop);
    bool IsPlaying(VoiceHandle voice) const;
    float Position(VoiceHandle voice) const;   // seconds into the clip
    int ActiveVoices() const;

    // What is sounding now, for tools and tests: which samples each voice reads, at what volume.
    struct VoiceInfo {
        const AudioClip::Pcm* samples = nullptr;      // compare with a clip's samples.get()
        float volume = 0.0f;
        bool loop = false;
        float position = 0.0f;                        // seconds into the clip
    };
    std::vector<VoiceInfo> Voices() const;
    // Told of every voice as it starts, on the main thread (tools, tests); empty: none.
    void SetStartProbe(std::function<void(const VoiceInfo&)> probe) { startProbe_ = std::move(probe); }
    // Back to a fresh process: no voice, no device, not paused, full master volume.
    void Reset();

    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Fills `frames` frames of `channels` interleaved floats at `rate` Hz (replaces the buffer).
    void Mix(float* out, int frames, int channels, int rate);

private:
    struct Voice {
        std::shared_ptr<const AudioClip::Pcm> samples;
        double position = 0.0;  // in source samples
        float volume = 1.0f;
        float pitch = 1.0f;
        int sourceRate = AudioClip::kSampleRate;
        bool loop = false;
        bool active = false;
        uint32_t generation = 0;
    };
    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    uint32_t nextGeneration_ = 1;
    float master_ = 1.0f;
    std::function<void(const VoiceInfo&)> startProbe_;
    bool live_ = false;
    bool paused_ = false;
};

} // namespace engine
