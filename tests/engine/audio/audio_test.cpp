// Sound without a device follows the game clock; with a live mixer the voices are really mixed:
// volume, loop and stop change what comes out. Synthesised clips have the asked length and pitch;
// kept as 16-bit samples, they come out as they were made, and a value past full scale is held
// at full scale rather than wrapping round to the other side.
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Gives each test its own scene and frame loop, but the mixer is one instance shared by the whole
// process, so a test that makes it live or turns it down relies on TearDown to put it back.
class AudioTest : public ::testing::Test {
protected:
    // The clock is static and outlives a test, so each one starts it afresh.
    void SetUp() override { FrameLoop::ResetClock(); }
    void TearDown() override {
        scene.Clear();
        AudioMixer::Instance().SetLive(false);
        AudioMixer::Instance().SetMasterVolume(1.0f);
    }
    // The scene owns the returned source; the pointer is good until the scene is cleared.
    AudioSource* Source(const AudioClip& clip) {
        auto* s = scene.CreateObject("Source")->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }
    // Takes the absolute value, so a negative swing counts as much as a positive one; an empty
    // buffer gives 0.
    static float Peak(const std::vector<float>& v) {
        float m = 0;
        for (float x : v) m = std::max(m, std::abs(x));
        return m;
    }
    // Pulls stereo sound by hand as a device would. Samples are interleaved, so frame i sits at 2i
    // and 2i + 1, and each call carries on where the previous one left the voices.
    std::vector<float> Mix(int frames) {
        std::vector<float> out(size_t(frames) * 2);
        AudioMixer::Instance().Mix(out.data(), frames, 2, AudioClip::kSampleRate);
        return out;
    }
    Scene scene;
    // Holds a reference to `scene`, so it has to be declared after it.
    FrameLoop loop{scene};
};

TEST_F(AudioTest, WithoutADeviceASoundLastsItsLengthOnTheGameClock) {
    AudioSource* s = Source(Synth::Tone({.seconds = 0.5f}));
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    loop.RunSeconds(0.25);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 0.02f);
    // 0.25 s and 0.3 s make 0.55 s, just past the end of the 0.5 s tone.
    loop.RunSeconds(0.3);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->PlayCount(), 1);
}

TEST_F(AudioTest, LoopingPlaysOnUntilStopped) {
    AudioSource* s = Source(Synth::Tone({.seconds = 0.2f}));
    s->SetLoop(true);
    s->Play();
    // Five times the length of the clip, so only looping can keep it playing.
    loop.RunSeconds(1.0);
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, EmptyClipNeverPlaysAndDisablingStops) {
    AudioSource* empty = Source(AudioClip{});
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
    AudioSource* s = Source(Synth::Tone({.seconds = 5.0f}));
    s->Play();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, LiveMixerMixesAtTheSourceVolume) {
    AudioMixer::Instance().SetLive(true);
    const AudioClip clip = AudioClip::FromSamples(std::vector<float>(1000, 0.5f));
    AudioSource* s = Source(clip);
    s->SetVolume(0.5f);
    s->Play();
    const std::vector<float> out = Mix(256);
    // Samples of 0.5 at volume 0.5 come out as 0.25. Entries 200 and 201 are the two channels of
    // frame 100.
    EXPECT_NEAR(out[200], 0.25f, 1e-4f);
    EXPECT_NEAR(out[201], 0.25f, 1e-4f) << "both channels";
    s->SetVolume(1.0f);
    EXPECT_NEAR(Mix(16)[0], 0.5f, 1e-4f) << "a volume change reaches the sound already playing";
    EXPECT_TRUE(s->IsPlaying());
    // The earlier calls used 256 + 16 = 272 of the 1000 samples, so this one runs past the 728
    // left.
    Mix(1000);
    EXPECT_FALSE(s->IsPlaying()) << "the voice ended with its clip";
}

TEST_F(AudioTest, LiveMixerLoopsStopsAndAppliesMasterVolume) {
    AudioMixer::Instance().SetLive(true);
    AudioSource* s = Source(AudioClip::FromSamples(std::vector<float>(100, 0.5f)));
    s->SetLoop(true);
    s->Play();
    // Entry 1990 belongs to frame 995, which falls in the tenth pass over the 100 samples.
    EXPECT_NEAR(Mix(1000)[1990], 0.5f, 1e-4f) << "still sounding after ten loops";
    AudioMixer::Instance().SetMasterVolume(0.5f);
    EXPECT_NEAR(Mix(8)[0], 0.25f, 1e-4f);
    s->Stop();
    // Exactly zero: with its only voice stopped the mixer must write silence, not a faint
    // remainder.
    EXPECT_EQ(Peak(Mix(64)), 0.0f);
}

TEST_F(AudioTest, ADeviceOpeningLaterPicksUpTheSoundsWhereTheyHaveGotTo) {
    AudioSource* music = Source(Synth::Tone({.seconds = 1.0f}));
    music->SetLoop(true);
    music->Play();
    AudioSource* shortOne = Source(Synth::Tone({.seconds = 0.1f}));
    shortOne->Play();
    // Never played, so going live must not start it.
    AudioSource* stopped = Source(Synth::Tone({.seconds = 5.0f}));
    // The 1 s loop has gone round once and stands at 0.25 s, while the 0.1 s tone is long over.
    // With no live mixer, none of this creates a voice.
    loop.RunSeconds(1.25);
    EXPECT_EQ(AudioMixer::Instance().ActiveVoices(), 0);
    AudioMixer::Instance().SetLive(true);
    const auto voices = AudioMixer::Instance().Voices();
    ASSERT_EQ(voices.size(), 1u) << "the ended and the never-started sources stay quiet";
    // The same address shows that the voice reads the clip's own sample buffer and not a copy.
    EXPECT_EQ(voices[0].samples, music->clip.samples.get());
    EXPECT_NEAR(voices[0].position, 0.25f, 0.02f) << "the loop goes on where the clock has it";
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(shortOne->IsPlaying());
    EXPECT_FALSE(stopped->IsPlaying());
}

TEST_F(AudioTest, SixteenBitClipsPlayWhatWasMadeAndHoldFullScale) {
    const std::vector<float> made{-2.0f, -1.0f, -0.25f, 0.0f, 0.001f, 0.5f, 1.0f, 1.5f};
    const std::vector<float> kept = AudioClip::FromSamples(made).Floats();
    const std::vector<float> expected{-1.0f, -1.0f, -0.25f, 0.0f, 0.001f, 0.5f, 1.0f, 1.0f};
    ASSERT_EQ(kept.size(), expected.size());
    // The tolerance is one step of a 16-bit sample, the most that rounding may cost. The inputs
    // -2.0 and 1.5 must come back as -1.0 and 1.0.
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_NEAR(kept[i], expected[i], 1.0f / 32767) << "sample " << i;

    AudioMixer::Instance().SetLive(true);
    Source(AudioClip::FromSamples(made))->Play();
    const std::vector<float> out = Mix(int(made.size()));
    // Mixing at the clip's own rate gives one frame per sample, so sample i is found in the first
    // channel at 2i.
    for (size_t i = 0; i < made.size(); ++i) EXPECT_NEAR(out[2 * i], expected[i], 1e-3f) << "mixed sample " << i;
}

TEST_F(AudioTest, ToneHasItsLengthPeakAndPitch) {
    // The flat envelope leaves the amplitude alone, so the peak can be compared with 0.5 directly.
    const AudioClip clip = Synth::Tone({.frequency = 1000, .seconds = 0.2f, .amplitude = 0.5f, .envelope = Envelope::Flat});
    EXPECT_NEAR(clip.Length(), 0.2f, 1e-3f);
    EXPECT_NEAR(Peak(clip.Floats()), 0.5f, 0.01f);
    // A 1 kHz sine crosses zero upwards about 200 times in 0.2 s.
    int crossings = 0;
    const auto& s = *clip.samples;
    // Counts a step from below zero to zero or above, so a sample of exactly zero is not counted
    // twice.
    for (size_t i = 1; i < s.size(); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(crossings, 200, 2);
}

TEST_F(AudioTest, BellToneDecaysAndNoiseIsRepeatablePerSeed) {
    const auto bell = Synth::ToneSamples({.frequency = 440, .seconds = 1.0f, .decay = 6.0f});
    // Compares the first and last 4410 samples; the clip must be at least that long for these
    // iterators to be valid.
    const std::vector<float> head(bell.begin(), bell.begin() + 4410), tail(bell.end() - 4410, bell.end());
    EXPECT_GT(Peak(head), 10.0f * Peak(tail));
    EXPECT_EQ(Synth::NoiseSamples({.seed = 7}), Synth::NoiseSamples({.seed = 7}));
    EXPECT_NE(Synth::NoiseSamples({.seed = 7}), Synth::NoiseSamples({.seed = 8}));
    // The peak is still the amplitude asked for after the noise is limited to a band.
    EXPECT_NEAR(Peak(Synth::NoiseSamples({.amplitude = 0.4f, .lowHz = 2000, .highHz = 6000})), 0.4f, 0.01f);
}

TEST_F(AudioTest, LoopedMelodyIsExactlyItsLoopLong) {
    // The second note starts 0.2 s before the end of the 2 s loop, so its ringing has to run over.
    const Note notes[] = {{0.0f, Synth::NoteFrequency(60), 0.5f}, {1.8f, Synth::NoteFrequency(67), 0.5f}};
    const AudioClip music = Synth::Melody(notes, {.decay = 3.0f}, 2.0f);
    EXPECT_EQ(music.SampleCount(), size_t(2 * AudioClip::kSampleRate));
    // The last note rings past the end and wraps round to the start.
    const AudioClip single = Synth::Melody(std::span(notes, 1), {.decay = 3.0f}, 2.0f);
    // Sample 100 lies near the start, long before the second note begins. The two clips can differ
    // there only through that note's wrapped tail.
    EXPECT_NE((*music.samples)[100], (*single.samples)[100]);
    // Note numbers follow MIDI, where 69 is the A at 440 Hz.
    EXPECT_NEAR(Synth::NoteFrequency(69), 440.0f, 1e-3f);
}

} // namespace
