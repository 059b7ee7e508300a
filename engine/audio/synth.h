// engine/audio/synth.h — makes the game's sounds in code: tones with a bell or flat envelope,
// noise bursts, band-passed noise, and a helper to lay notes and clips out on a track.
// Everything is mono float at 44.1 kHz and deterministic (noise has its own seed).
//
//   AudioClip click = Synth::Tone({.frequency = 1200, .seconds = 0.03f, .decay = 120});
//   AudioClip tick  = Synth::Noise({.seconds = 0.02f, .lowHz = 2000, .highHz = 6000});
#pragma once
#include "engine/audio/audio_clip.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class Envelope {
    Bell,  // a quick attack, then exponential decay at `decay` per second
    Flat,  // a quick attack, held, then a release of `release` seconds at the end
};

struct ToneDesc {
    float frequency = 440.0f;                      // Hz of the first partial
    float seconds = 0.3f;
    float amplitude = 0.5f;                        // peak, 0..1
    Envelope envelope = Envelope::Bell;
    float attack = 0.004f;                         // seconds
    float decay = 8.0f;                            // Bell: per second (higher dies faster)
    float release = 0.02f;                         // Flat: seconds
    std::array<float, 4> partials{1, 0, 0, 0};     // amplitudes of 1x, 2x, 3x, 4x the frequency
    float partialDecay = 1.0f;                     // Bell: each higher partial decays this much faster
    float glide = 0.0f;                            // frequency change over the clip, fraction (-0.5: down a fifth-ish)
    float vibratoHz = 0.0f;                        // pitch wobble rate (0: none)
    float vibratoDepth = 0.0f;                     // pitch wobble, fraction of the frequency (0.03: about half a semitone)
};

struct NoiseDesc {
    float seconds = 0.05f;
    float amplitude = 0.5f;
    float attack = 0.001f;                         // seconds
    float decay = 40.0f;                           // per second, exponential
    float lowHz = 0.0f;                            // high-pass corner (0: none)
    float highHz = 0.0f;                           // low-pass corner (0: none)
    uint32_t seed = 1;
};

struct Note {
    float start = 0.0f;                            // seconds into the track
    float frequency = 440.0f;
    float seconds = 0.5f;
    float gain = 1.0f;
};

class Synth {
public:
    static AudioClip Tone(const ToneDesc& desc, std::string name = "tone");
    static AudioClip Noise(const NoiseDesc& desc, std::string name = "noise");

    // Raw sample forms of the above, for building longer sounds.
    static std::vector<float> ToneSamples(const ToneDesc& desc);
    static std::vector<float> NoiseSamples(const NoiseDesc& desc);

    // Adds `source` x gain into `track` from `atSeconds`, growing the track as needed.
    static void MixInto(std::vector<float>& track, const std::vector<float>& source, float atSeconds, float gain = 1.0f);
    // Plays each note with `voice` (its frequency and length replaced by the note's). With
    // loopSeconds > 0 the track is exactly that long and tails ringing past the end wrap round to
    // its start, so the clip loops seamlessly.
    static AudioClip Melody(std::span<const Note> notes, const ToneDesc& voice, float loopSeconds = 0.0f,
                            std::string name = "melody");
    // Several parts, each with its own voice, on one track (a tune over its accompaniment).
    struct Part {
        std::span<const Note> notes;
        ToneDesc voice;
    };
    static AudioClip Melody(std::span<const Part> parts, float loopSeconds = 0.0f, std::string name = "melody");
    static std::vector<float> MelodySamples(std::span<const Part> parts, float loopSeconds = 0.0f);
    // Equal-tempered frequency of a MIDI note (69 = A4 = 440 Hz, 60 = middle C).
    static float NoteFrequency(int midiNote);
    static AudioClip Silence(float seconds, std::string name = "silence");
};

} // namespace engine
