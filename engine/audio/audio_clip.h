// engine/audio/audio_clip.h — a sound: mono float PCM at 44.1 kHz, made in code at start-up
// (see synth.h). Clips are small values that copy freely into sources and arrays.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    // Shared, not copied: every copy of a clip and every mixer voice playing it read the same
    // samples, and a voice may still be reading them after the last clip copy is gone.
    std::shared_ptr<const std::vector<float>> samples;
    int sampleRate = kSampleRate;
    std::string name;

    static AudioClip FromSamples(std::vector<float> pcm, std::string name = {}, int rate = kSampleRate);

    explicit operator bool() const { return samples && !samples->empty(); }
    size_t SampleCount() const { return samples ? samples->size() : 0; }
    float Length() const { return sampleRate > 0 ? float(SampleCount()) / float(sampleRate) : 0.0f; }  // seconds
};

} // namespace engine
