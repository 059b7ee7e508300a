// engine/audio/audio_clip.h — a sound: mono 16-bit PCM at 44.1 kHz, made in code at start-up
// (see synth.h, which works in floats). Clips are small values that copy freely into sources and
// arrays. 16 bits is what a sound card plays and half the memory of floats, for the whole
// process: the lullaby alone is 16 s.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    // Shared, not copied: every copy of a clip and every mixer voice playing it read the same
    // samples, and a voice may still be reading them after the last clip copy is gone.
    using Pcm = std::vector<int16_t>;
    static constexpr float kFullScale = 32767.0f;  // the sample value of 1.0

    std::shared_ptr<const Pcm> samples;
    int sampleRate = kSampleRate;
    std::string name;

    // Float samples (-1..1, clamped) rounded to 16 bits.
    static AudioClip FromSamples(const std::vector<float>& pcm, std::string name = {}, int rate = kSampleRate);

    // The samples as floats again (tools, tests).
    std::vector<float> Floats() const;

    explicit operator bool() const { return samples && !samples->empty(); }
    size_t SampleCount() const { return samples ? samples->size() : 0; }
    float Length() const { return sampleRate > 0 ? float(SampleCount()) / float(sampleRate) : 0.0f; }  // seconds
};

} // namespace engine
