#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRate = float(AudioClip::kSampleRate);

size_t SampleCount(float seconds) { return size_t(std::max(0.0f, seconds) * kRate + 0.5f); }

// Short linear fades at both ends keep clips from clicking.
void FadeEdges(std::vector<float>& s, float attack) {
    const size_t in = std::min(s.size(), std::max<size_t>(1, SampleCount(attack)));
    for (size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
    const size_t out = std::min(s.size(), SampleCount(0.003f));
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(std::max<size_t>(1, out));
}
} // namespace

std::vector<float> Synth::ToneSamples(const ToneDesc& d) {
    std::vector<float> s(SampleCount(d.seconds), 0.0f);
    const float total = std::max(1e-4f, d.seconds);
    float partialSum = 0.0f;
    for (float a : d.partials) partialSum += std::abs(a);
    const float norm = partialSum > 0 ? 1.0f / partialSum : 0.0f;
    double phase[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        const float f = d.frequency * (1.0f + d.glide * (t / total));
        float v = 0.0f;
        for (int k = 0; k < 4; ++k) {
            if (d.partials[size_t(k)] == 0.0f) continue;
            phase[k] += 2.0 * double(kPi) * double(f) * double(k + 1) / double(kRate);
            float env = 1.0f;
            if (d.envelope == Envelope::Bell) env = std::exp(-d.decay * (1.0f + d.partialDecay * float(k)) * t);
            v += d.partials[size_t(k)] * float(std::sin(phase[k])) * env;
        }
        if (d.envelope == Envelope::Flat && d.release > 0.0f) {
            const float left = total - t;
            if (left < d.release) v *= std::max(0.0f, left / d.release);
        }
        s[i] = v * norm * d.amplitude;
    }
    FadeEdges(s, d.attack);
    return s;
}

std::vector<float> Synth::NoiseSamples(const NoiseDesc& d) {
    std::vector<float> s(SampleCount(d.seconds), 0.0f);
    uint32_t state = d.seed ? d.seed : 1u;
    // One-pole filters: a low-pass at highHz, then a high-pass at lowHz.
    const float lpA = d.highHz > 0 ? 1.0f - std::exp(-2.0f * kPi * d.highHz / kRate) : 1.0f;
    const float hpA = d.lowHz > 0 ? std::exp(-2.0f * kPi * d.lowHz / kRate) : 0.0f;
    float lp = 0.0f, hpPrevIn = 0.0f, hpPrevOut = 0.0f, peak = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = float(state >> 8) / float(1u << 23) - 1.0f;
        lp += lpA * (white - lp);
        float v = lp;
        if (d.lowHz > 0) {
            const float out = hpA * (hpPrevOut + v - hpPrevIn);
            hpPrevIn = v;
            hpPrevOut = out;
            v = out;
        }
        s[i] = v * std::exp(-d.decay * float(i) / kRate);
        peak = std::max(peak, std::abs(s[i]));
    }
    // Filtering loses level; bring the burst back to the asked peak.
    if (peak > 0) for (float& v : s) v *= d.amplitude / peak;
    FadeEdges(s, d.attack);
    return s;
}

AudioClip Synth::Tone(const ToneDesc& desc, std::string name) { return AudioClip::FromSamples(ToneSamples(desc), std::move(name)); }
AudioClip Synth::Noise(const NoiseDesc& desc, std::string name) { return AudioClip::FromSamples(NoiseSamples(desc), std::move(name)); }

void Synth::MixInto(std::vector<float>& track, const std::vector<float>& source, float atSeconds, float gain) {
    const size_t start = SampleCount(atSeconds);
    if (track.size() < start + source.size()) track.resize(start + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) track[start + i] += source[i] * gain;
}

AudioClip Synth::Melody(std::span<const Note> notes, const ToneDesc& voice, float loopSeconds, std::string name) {
    const size_t loopLength = SampleCount(loopSeconds);
    std::vector<float> track(loopLength, 0.0f);
    for (const Note& n : notes) {
        ToneDesc d = voice;
        d.frequency = n.frequency;
        d.seconds = n.seconds;
        MixInto(track, ToneSamples(d), n.start, n.gain);
    }
    if (loopLength > 0) {
        for (size_t i = loopLength; i < track.size(); ++i) track[i % loopLength] += track[i];
        track.resize(loopLength);
    }
    float peak = 0.0f;
    for (float v : track) peak = std::max(peak, std::abs(v));
    // Overlapping notes may add past full scale; scale the track back under it.
    if (peak > 1.0f) for (float& v : track) v /= peak;
    return AudioClip::FromSamples(std::move(track), std::move(name));
}

float Synth::NoteFrequency(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

AudioClip Synth::Silence(float seconds, std::string name) {
    return AudioClip::FromSamples(std::vector<float>(SampleCount(seconds), 0.0f), std::move(name));
}

} // namespace engine
