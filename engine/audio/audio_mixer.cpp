/*
 * Converts float samples to shared 16-bit clips and back, and mixes up to a fixed number of voices
 * into an interleaved float buffer. Start claims an idle slot and stamps it with a fresh
 * generation; the returned handle is later resolved by Find, so calls on a finished or reused
 * voice do nothing. Mix advances each voice's fractional position and retires it at its end. Voice
 * state, master volume and the pause flag are shared between threads under one mutex.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip AudioClip::FromSamples(const std::vector<float>& pcm, std::string clipName, int rate) {
    Pcm fixed(pcm.size());
    // Clamping first keeps the result within 16 bits: 1.0 gives 32767, -1.0 gives -32767, and 0.5
    // gives 16383.5, rounded away from zero to 16384.
    for (size_t i = 0; i < pcm.size(); ++i) fixed[i] = int16_t(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * kFullScale));
    AudioClip clip;
    clip.samples = std::make_shared<const Pcm>(std::move(fixed));
    clip.sampleRate = rate;
    clip.name = std::move(clipName);
    return clip;
}

std::vector<float> AudioClip::Floats() const {
    std::vector<float> out;
    if (!samples) return out;
    out.reserve(samples->size());
    for (int16_t s : *samples) out.push_back(float(s) / kFullScale);
    return out;
}

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

void AudioMixer::SetLive(bool live) {
    // Read before live_ is overwritten, so only a change from not live to live hands sources their
    // voices; repeating SetLive(true) starts nothing twice.
    const bool opened = live && !live_;
    live_ = live;
    if (!live) StopAll();
    if (opened) AudioSource::StartVoicesOnDevice();
}

// Callers hold mutex_ and use the pointer only while they do. The generation must match too: a
// handle to slot 3, generation 7 finds nothing once slot 3 has been reused as generation 8.
AudioMixer::Voice* AudioMixer::Find(VoiceHandle h) {
    if (!h || h.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[h.slot];
    return v.active && v.generation == h.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle h) const { return const_cast<AudioMixer*>(this)->Find(h); }

VoiceHandle AudioMixer::Start(const AudioClip& clip, float volume, float pitch, bool loop, float atSeconds) {
    if (!clip) return {};
    VoiceHandle handle;
    {
        std::lock_guard lock(mutex_);
        for (uint32_t i = 0; i < voices_.size(); ++i) {
            Voice& v = voices_[i];
            if (v.active) continue;
            v.samples = clip.samples;
            // Seconds become source samples: 0.5 s at 44100 Hz starts at 22050. A start past the
            // end is held at the end, where Mix either wraps a loop or retires the voice.
            v.position = std::clamp(double(atSeconds) * double(clip.sampleRate), 0.0, double(clip.SampleCount()));
            v.sourceRate = clip.sampleRate;
            v.volume = volume;
            v.pitch = pitch;
            v.loop = loop;
            v.active = true;
            v.generation = nextGeneration_++;
            // Zero marks an empty handle, so the counter skips it when it wraps.
            if (nextGeneration_ == 0) nextGeneration_ = 1;
            handle = {i, v.generation};
            break;
        }
    }
    // Called after the lock is released, because a probe that asked the mixer anything would
    // otherwise deadlock on the non-recursive mutex.
    if (handle && startProbe_) startProbe_({clip.samples.get(), volume, loop, atSeconds});
    return handle;
}

void AudioMixer::Stop(VoiceHandle h) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) {
        v->active = false;
        // Drops this voice's share of the samples on the calling thread, under the lock, so Mix
        // can't be reading them.
        v->samples.reset();
    }
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        v.active = false;
        v.samples.reset();
    }
}

void AudioMixer::SetVolume(VoiceHandle h, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) v->volume = volume;
}

void AudioMixer::SetPitch(VoiceHandle h, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) v->pitch = pitch;
}

void AudioMixer::SetLoop(VoiceHandle h, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) v->loop = loop;
}

bool AudioMixer::IsPlaying(VoiceHandle h) const {
    std::lock_guard lock(mutex_);
    return Find(h) != nullptr;
}

float AudioMixer::Position(VoiceHandle h) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(h);
    return v && v->sourceRate > 0 ? float(v->position / double(v->sourceRate)) : 0.0f;
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

std::vector<AudioMixer::VoiceInfo> AudioMixer::Voices() const {
    std::lock_guard lock(mutex_);
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices_)
        if (v.active)
            out.push_back({v.samples.get(), v.volume, v.loop, v.sourceRate > 0 ? float(v.position / double(v.sourceRate)) : 0.0f});
    return out;
}

void AudioMixer::Reset() {
    // Must come before the lock below: StopAll takes the same mutex itself.
    StopAll();
    startProbe_ = nullptr;
    std::lock_guard lock(mutex_);
    live_ = false;
    paused_ = false;
    master_ = 1.0f;
}

// Under the lock, as the audio thread reads it while it mixes.
void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::Mix(float* out, int frames, int channels, int rate) {
    // Zeroed before the early returns, so a paused mixer outputs silence and voices can simply add
    // to the buffer.
    std::fill(out, out + size_t(frames) * size_t(std::max(1, channels)), 0.0f);
    if (frames <= 0 || channels <= 0 || rate <= 0) return;
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& v : voices_) {
        if (!v.active || !v.samples) continue;
        const AudioClip::Pcm& s = *v.samples;
        const double n = double(s.size());
        // Source samples per output frame: a 22050 Hz clip on a 44100 Hz device at pitch 2 steps
        // 0.5 x 2 = 1. The pitch floor keeps the position moving forward.
        const double step = double(v.sourceRate) / double(rate) * double(std::max(0.01f, v.pitch));
        const float gain = v.volume * master_ / AudioClip::kFullScale;
        for (int f = 0; f < frames; ++f) {
            // Checked before reading, so the index below stays in range even when a step jumps
            // past the end. Wrapping keeps the fraction: with 100 samples, position 100.5 goes on
            // at 0.5. Start refuses empty clips, so n is not zero here.
            if (v.position >= n) {
                if (!v.loop) { v.active = false; break; }
                v.position = std::fmod(v.position, n);
            }
            // Linear interpolation between neighbouring samples (pitch and rate changes).
            const size_t i = size_t(v.position);
            const float frac = float(v.position - double(i));
            const float a = float(s[i]);
            // The last sample blends toward the first in a loop, so the seam is smooth, and toward
            // silence otherwise.
            const float b = float(i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : int16_t(0)));
            const float sample = (a + (b - a) * frac) * gain;
            for (int c = 0; c < channels; ++c) out[size_t(f) * size_t(channels) + size_t(c)] += sample;
            v.position += step;
        }
        // The audio thread never frees samples: the main thread drops them on the next Start.
    }
    // Clamped only once all voices are summed: two at 0.8 make 1.6, which is cut to 1.0.
    for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace engine
