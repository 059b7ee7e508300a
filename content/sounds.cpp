// The recipes: soft, toy-like sounds that sit under the music without startling anyone.
// Every clip is deterministic (noise has fixed seeds) and peaks inside [-1, 1].
#include "content/sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/world/audio_manager.h"
#include "game/world/audio_source_3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

using engine::AudioClip;
using engine::Envelope;
using engine::Note;
using engine::Synth;

namespace {

constexpr float kPi = 3.14159265358979f;

AudioClip Finish(std::vector<float> track, float peak, std::string name) {
    float top = 0.0f;
    for (float v : track) top = std::max(top, std::abs(v));
    if (top > 0.0f) for (float& v : track) v *= peak / top;
    return AudioClip::FromSamples(track, std::move(name));
}

// A music-box waltz in C major: 8 bars of 3/4 at 90 beats a minute (16 s), the tune over an
// "oom-pa-pa" of soft low tines, looping seamlessly.
AudioClip Lullaby() {
    constexpr float beat = 60.0f / 90.0f;
    constexpr float bar = 3.0f * beat;
    struct Step { int bar; int beat; int midi; };
    // E G | E C | F E D | D | E G | A G | E D B | C
    static constexpr Step tune[] = {
        {0, 0, 76}, {0, 2, 79}, {1, 0, 76}, {1, 2, 72}, {2, 0, 77}, {2, 1, 76}, {2, 2, 74}, {3, 0, 74},
        {4, 0, 76}, {4, 2, 79}, {5, 0, 81}, {5, 2, 79}, {6, 0, 76}, {6, 1, 74}, {6, 2, 71}, {7, 0, 72},
    };
    // Root, then the two upper notes of the chord on beats two and three: C Am F G C F G C.
    struct Chord { int root, a, b; };
    static constexpr Chord chords[] = {
        {48, 64, 67}, {57, 60, 64}, {53, 60, 65}, {55, 62, 67}, {48, 64, 67}, {53, 60, 65}, {55, 62, 67}, {48, 64, 67},
    };
    std::vector<Note> melody, accompaniment;
    for (const Step& s : tune)
        melody.push_back({float(s.bar) * bar + float(s.beat) * beat, Synth::NoteFrequency(s.midi), 2.2f, 1.0f});
    for (int b = 0; b < 8; ++b) {
        const float at = float(b) * bar;
        const Chord& c = chords[b];
        accompaniment.push_back({at, Synth::NoteFrequency(c.root), 1.8f, 0.55f});
        for (int k = 1; k <= 2; ++k) {
            accompaniment.push_back({at + float(k) * beat, Synth::NoteFrequency(c.a), 1.2f, 0.22f});
            accompaniment.push_back({at + float(k) * beat, Synth::NoteFrequency(c.b), 1.2f, 0.22f});
        }
    }
    // A tine: a bright ping whose upper partials die first.
    const engine::ToneDesc tine{.amplitude = 0.6f, .decay = 2.2f, .partials = {1.0f, 0.45f, 0.12f, 0.22f}, .partialDecay = 1.5f};
    const engine::ToneDesc low{.amplitude = 0.6f, .decay = 2.6f, .partials = {1.0f, 0.3f, 0.08f, 0.0f}, .partialDecay = 1.0f};
    const Synth::Part parts[] = {{melody, tine}, {accompaniment, low}};
    return Finish(Synth::MelodySamples(parts, 8.0f * bar), 0.8f, "music");
}

AudioClip Click() {
    return Synth::Tone({.frequency = 1200.0f, .seconds = 0.03f, .amplitude = 0.5f, .attack = 0.001f, .decay = 120.0f}, "click");
}

AudioClip Tap() {
    return Synth::Noise({.seconds = 0.02f, .amplitude = 0.35f, .decay = 150.0f, .lowHz = 1500.0f, .highHz = 6000.0f, .seed = 11}, "tap");
}

// Two or three 15 ms band-passed noise bursts 40 ms apart: beads hitting the rattle's shell.
AudioClip Rattle(int variant) {
    static constexpr float centres[] = {3000.0f, 4200.0f, 3600.0f};
    const float centre = centres[variant % 3];
    const int bursts = variant == 1 ? 3 : 2;
    std::vector<float> track;
    for (int i = 0; i < bursts; ++i) {
        const auto burst = Synth::NoiseSamples({.seconds = 0.015f, .amplitude = i == 0 ? 0.5f : 0.4f, .decay = 150.0f,
                                                .lowHz = centre * 0.7f, .highHz = centre * 1.4f,
                                                .seed = uint32_t(101 + variant * 10 + i)});
        Synth::MixInto(track, burst, 0.04f * float(i));
    }
    return AudioClip::FromSamples(track, "rattle");
}

// A 60 ms white-noise burst with a sharp attack over a low thump.
AudioClip Pop(int variant) {
    std::vector<float> track = Synth::NoiseSamples({.seconds = 0.06f, .amplitude = 0.6f, .attack = 0.0005f, .decay = 60.0f,
                                                    .seed = uint32_t(201 + variant)});
    Synth::MixInto(track, Synth::ToneSamples({.frequency = variant == 0 ? 110.0f : 90.0f, .seconds = 0.06f, .amplitude = 0.5f,
                                              .attack = 0.001f, .decay = 45.0f, .glide = -0.5f}), 0.0f);
    return Finish(std::move(track), 0.85f, "pop");
}

// A baby's sob: a nasal, wavering "waa"; each cry is a few of them with a catch of breath.
AudioClip Cry(int variant) {
    struct Sob { float seconds, glide; };
    static constexpr Sob first[] = {{0.45f, 0.10f}, {0.7f, -0.18f}};
    static constexpr Sob second[] = {{0.3f, 0.08f}, {0.3f, 0.06f}, {0.75f, -0.2f}};
    const float f0 = variant == 0 ? 430.0f : 500.0f;
    const Sob* sobs = variant == 0 ? first : second;
    const int count = variant == 0 ? 2 : 3;
    std::vector<float> track;
    float at = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Sob& s = sobs[i];
        Synth::MixInto(track, Synth::ToneSamples({.frequency = f0 * (1.0f + 0.04f * float(i)), .seconds = s.seconds,
                                                  .amplitude = 0.6f, .envelope = Envelope::Flat, .attack = 0.06f,
                                                  .release = 0.18f, .partials = {1.0f, 0.7f, 0.5f, 0.35f}, .glide = s.glide,
                                                  .vibratoHz = 7.0f, .vibratoDepth = 0.025f}),
                       at);
        at += s.seconds;
        if (i + 1 < count) {
            // The catch of breath between two sobs.
            Synth::MixInto(track, Synth::NoiseSamples({.seconds = 0.1f, .amplitude = 0.06f, .attack = 0.03f, .decay = 10.0f,
                                                       .lowHz = 800.0f, .highHz = 3000.0f, .seed = uint32_t(401 + i)}),
                           at);
            at += 0.1f;
        }
    }
    return Finish(std::move(track), 0.6f, "cry");
}

// Quick falling "ha"s.
AudioClip Giggle(int variant) {
    const int count = variant == 0 ? 5 : 4;
    const float spacing = variant == 0 ? 0.115f : 0.1f;
    float f = variant == 0 ? 620.0f : 700.0f;
    std::vector<float> track;
    for (int i = 0; i < count; ++i) {
        Synth::MixInto(track, Synth::ToneSamples({.frequency = f, .seconds = 0.09f, .amplitude = i % 2 ? 0.45f : 0.55f,
                                                  .attack = 0.006f, .decay = 28.0f, .partials = {1.0f, 0.45f, 0.2f, 0.1f},
                                                  .glide = -0.1f, .vibratoHz = 18.0f, .vibratoDepth = 0.02f}),
                       spacing * float(i));
        f *= 0.96f;
    }
    return Finish(std::move(track), 0.55f, "giggle");
}

// The spoon clinks twice on the bowl: two inharmonic metal pings.
AudioClip Spoon() {
    std::vector<float> track;
    for (int i = 0; i < 2; ++i) {
        const float gain = i == 0 ? 1.0f : 0.6f;
        Synth::MixInto(track, Synth::ToneSamples({.frequency = 2350.0f, .seconds = 0.3f, .amplitude = 0.5f, .attack = 0.001f,
                                                  .decay = 22.0f, .partials = {1.0f, 0.0f, 0.3f, 0.0f}}), 0.12f * float(i), gain);
        Synth::MixInto(track, Synth::ToneSamples({.frequency = 3710.0f, .seconds = 0.2f, .amplitude = 0.3f, .attack = 0.001f,
                                                  .decay = 30.0f}), 0.12f * float(i), gain);
    }
    return Finish(std::move(track), 0.6f, "spoon");
}

// Wood under load: a run of tiny stick-slip ticks whose rate rises (or falls) through a swell.
AudioClip Creak(int variant) {
    constexpr float length = 0.4f;
    std::vector<float> track(size_t(length * float(AudioClip::kSampleRate)), 0.0f);
    float t = 0.0f;
    for (uint32_t i = 0; t < length - 0.006f; ++i) {
        const float u = t / length;
        const float rate = variant == 0 ? 40.0f + 50.0f * u : 90.0f - 45.0f * u;  // ticks per second
        const float swell = std::sin(kPi * u);
        Synth::MixInto(track, Synth::NoiseSamples({.seconds = 0.005f, .amplitude = 0.9f, .decay = 600.0f, .lowHz = 300.0f,
                                                   .highHz = 1800.0f, .seed = 501 + i + uint32_t(variant) * 1000}),
                       t, 0.25f + 0.75f * swell);
        t += 1.0f / rate;
    }
    return Finish(std::move(track), 0.55f, "creak");
}

// A stroke of the balloon pump: a soft rush of air.
AudioClip Pump() {
    return Synth::Noise({.seconds = 0.35f, .amplitude = 0.6f, .attack = 0.06f, .decay = 6.0f, .lowHz = 500.0f, .highHz = 2500.0f,
                         .seed = 601},
                        "pump");
}

} // namespace

game::ClipLibrary BuildSoundLibrary() {
    game::ClipLibrary lib;
    lib.Add("music", {Lullaby()});
    lib.Add("click", {Click()});
    lib.Add("tap", {Tap()});
    lib.Add("cry", {Cry(0), Cry(1)});
    lib.Add("giggle", {Giggle(0), Giggle(1)});
    lib.Add("spoon", {Spoon()});
    lib.Add("rattle", {Rattle(0), Rattle(1), Rattle(2)});
    lib.Add("creak", {Creak(0), Creak(1)});
    lib.Add("pump", {Pump()});
    lib.Add("pop", {Pop(0), Pop(1)});
    return lib;
}

const game::ClipLibrary& SoundLibrary() {
    static const game::ClipLibrary library = BuildSoundLibrary();
    return library;
}

game::AudioManager* AddAudio(engine::GameObject& managers) {
    const game::ClipLibrary& lib = SoundLibrary();
    engine::Scene& scene = managers.scene();
    auto* oneShots = managers.AddComponent<game::AudioSource3D>();
    oneShots->audioPrefab = {game::AudioSource3D::kOneShotName,
                             [](engine::GameObject& o) { o.AddComponent<engine::AudioSource>()->spatialBlend = 1.0f; }};
    auto* audio = managers.AddComponent<game::AudioManager>();
    audio->clipLibrary = &lib;
    audio->careerBg = lib.First("music");
    audio->touchDownClip = lib.First("click");
    audio->balloonPopSound = *lib.Find("pop");
    audio->rattleSound = *lib.Find("rattle");
    audio->BgSource = scene.CreateObject("BgSource", &managers.transform())->AddComponent<engine::AudioSource>();
    audio->tapSource = scene.CreateObject("TapSource", &managers.transform())->AddComponent<engine::AudioSource>();
    audio->tapSource->clip = lib.First("tap");
    return audio;
}

} // namespace content
