// Sound: the music and the tap source follow the sound switch and go quiet for a rewarded video;
// every effect is a one-shot "OneShotAudio" object that lives exactly as long as its clip; the
// fade-out; and the synthesised clips themselves.
#include "harness/nursery.h"
#include "support/sound_probe.h"

#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/global_class.h"
#include "game/day/game_play_manager.h"
#include "game/world/audio_manager.h"
#include "game/world/audio_source_3d.h"
#include "game/world/play_random_audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::AudioSource;
using game::AudioManager;
using game::GlobalClass;

// Collects the live effect objects by name among the scene's root objects. Those already marked
// destroyed but still listed are skipped, so an effect that has ended is not counted.
std::vector<AudioSource*> OneShots(const engine::Scene& scene) {
    std::vector<AudioSource*> out;
    for (const auto& root : scene.Roots())
        if (root->Name() == "OneShotAudio" && !root->IsDestroyed()) out.push_back(root->GetComponent<AudioSource>());
    return out;
}

// These tests only build the scene and do not boot it, which is enough for the audio manager to
// exist and the music to play.
class Sound : public testing::Test {
protected:
    void SetUp() override {
        n.Build();
        audio = AudioManager::Instance();
        ASSERT_TRUE(audio);
    }
    // Samples of the whole mix, as the device would pull them.
    static float MixPeak(int frames) {
        // Two output channels need two floats per frame. Pulling the mix also moves the playing
        // voices forward, so a call here advances the music as well as measuring it.
        std::vector<float> out(size_t(frames) * 2);
        engine::AudioMixer::Instance().Mix(out.data(), frames, 2, engine::AudioClip::kSampleRate);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::abs(v));
        return peak;
    }
    support::Nursery n;
    support::SoundProbe probe;  // after the nursery's reset of the mixer, before its music starts
    AudioManager* audio = nullptr;
};

TEST_F(Sound, MusicLoopsFromTheStartAtFourTenthsWithTheTapSourceOpen) {
    ASSERT_TRUE(audio->BgSource && audio->tapSource);
    // Compares the sample handles and not the sample values: the source must share the library's
    // own buffer.
    EXPECT_EQ(audio->BgSource->clip.samples, content::SoundLibrary().First("music").samples);
    EXPECT_TRUE(audio->BgSource->IsPlaying());
    EXPECT_TRUE(audio->BgSource->loop());
    EXPECT_FLOAT_EQ(audio->BgSource->volume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->tapSource->volume(), 1.0f);
    std::vector<engine::AudioMixer::VoiceInfo> voices;
    const auto* music = support::SoundProbe::Voice(audio->careerBg, voices);
    ASSERT_TRUE(music) << "the music sounds on the mixer";
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_TRUE(music->loop);
    EXPECT_GT(MixPeak(4410), 0.01f);
}

TEST_F(Sound, TheSwitchOffSilencesMusicTapsAndClicksAndOnRestartsTheMusic) {
    n.RunSeconds(1.0);
    // Changing the level does not touch the sources by itself here; the PlayMuteBG call after it
    // applies the switch to the music and the tap source.
    GlobalClass::SoundVoulme = 0;
    audio->PlayMuteBG();
    EXPECT_FALSE(audio->BgSource->IsPlaying());
    EXPECT_FLOAT_EQ(audio->BgSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->tapSource->volume(), 0.0f);
    // Forgets earlier starts, so the counts below cover only the two clicks and the cry that
    // follow.
    probe.Clear();
    game::GamePlayManager::OnButtonClick();
    game::GamePlayManager::OnBoostTap();
    AudioManager::Play("cry");
    // The probe keeps two counts: Started includes plays at volume 0, while Audible leaves them
    // out. Together they tell a silent effect from one that was not played.
    EXPECT_EQ(probe.Audible(audio->touchDownClip), 0);
    EXPECT_EQ(probe.Started(audio->touchDownClip), 1) << "effects still play, silently";
    EXPECT_EQ(probe.Audible(audio->tapSource->clip), 0);
    EXPECT_EQ(probe.Started(audio->tapSource->clip), 1);
    // An exact zero is right here, because samples multiplied by a volume of 0 leave nothing, not
    // even rounding noise.
    EXPECT_EQ(MixPeak(2205), 0.0f) << "nothing reaches the speaker";

    GlobalClass::SoundVoulme = 1;
    audio->PlayMuteBG();
    EXPECT_TRUE(audio->BgSource->IsPlaying());
    EXPECT_FLOAT_EQ(audio->BgSource->volume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->BgSource->time(), 0.0f) << "the music starts again from its beginning";
    EXPECT_FLOAT_EQ(audio->tapSource->volume(), 1.0f);
    probe.Clear();
    game::GamePlayManager::OnButtonClick();
    EXPECT_EQ(probe.Audible(audio->touchDownClip), 1);
}

TEST_F(Sound, PlayMuteBGWhilePlayingGoesOnWhereTheMusicWas) {
    MixPeak(engine::AudioClip::kSampleRate);  // one second through the device
    audio->PlayMuteBG();
    std::vector<engine::AudioMixer::VoiceInfo> voices;
    const auto* music = support::SoundProbe::Voice(audio->careerBg, voices);
    ASSERT_TRUE(music);
    EXPECT_NEAR(music->position, 1.0f, 1e-3f);
    // The probe was already listening when the music first started, so that start is the one
    // counted. A restart by PlayMuteBG would make it 2.
    EXPECT_EQ(probe.Started(audio->careerBg), 1) << "not started again";
}

TEST_F(Sound, ARewardedVideoMutesWithoutStoppingAndTheSwitchDecidesAfter) {
    // With the switch on, the music goes 0.4, 0 and back to 0.4. With it off, the volume stays 0
    // throughout and the source stays stopped.
    for (int sound : {1, 0}) {
        GlobalClass::SoundVoulme = sound;
        audio->PlayMuteBG();
        audio->SetMusicForAd(false);
        EXPECT_EQ(audio->BgSource->IsPlaying(), sound == 1) << "muting for the video never starts or stops the music";
        EXPECT_FLOAT_EQ(audio->BgSource->volume(), 0.0f);
        EXPECT_FLOAT_EQ(audio->tapSource->volume(), 0.0f);
        EXPECT_EQ(MixPeak(2205), 0.0f);

        audio->PlayMuteBG();  // the request completed
        EXPECT_EQ(audio->BgSource->IsPlaying(), sound == 1);
        EXPECT_FLOAT_EQ(audio->BgSource->volume(), sound == 1 ? 0.4f : 0.0f) << "sound " << sound;
        EXPECT_FLOAT_EQ(audio->tapSource->volume(), sound == 1 ? 1.0f : 0.0f);
    }
    GlobalClass::SoundVoulme = 1;
    audio->SetMusicForAd(false);
    // The loop's last round left the music stopped, and PlayMuteBG is not called again. For the
    // mix below to have sound, unmuting must start the source as well as restore its volume.
    audio->SetMusicForAd(true);
    EXPECT_FLOAT_EQ(audio->BgSource->volume(), 0.4f);
    EXPECT_GT(MixPeak(4410), 0.01f);
}

TEST_F(Sound, EachOneShotIsOneObjectThatLastsItsClip) {
    for (const char* name : {"click", "cry", "giggle", "spoon", "rattle", "creak", "pump", "pop"}) {
        SCOPED_TRACE(name);
        // Confirms that the previous round left nothing behind, so the single object found below
        // belongs to this sound.
        ASSERT_TRUE(OneShots(n.scene).empty());
        AudioSource* source = AudioManager::Play(name);
        ASSERT_TRUE(source);
        const std::vector<AudioSource*> shots = OneShots(n.scene);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0], source);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_FLOAT_EQ(source->spatialBlend, 0.0f);
        EXPECT_FLOAT_EQ(source->volume(), 1.0f);
        EXPECT_EQ(source->gameObject().transform().Position(), glm::vec3(0.0f));
        const float length = source->clip.Length();
        // A 0.03 s click would give a negative run time here, so very short clips skip the halfway
        // check. For a 0.8 s clip the object is still there at 0.75 s and gone at 0.85 s.
        if (length > 0.1f) {
            n.RunSeconds(double(length) - 0.05);
            EXPECT_EQ(OneShots(n.scene).size(), 1u) << "still sounding";
        }
        n.RunSeconds(0.1);
        EXPECT_TRUE(OneShots(n.scene).empty()) << "gone with the end of its clip";
    }
    // Voices must leave the mixer together with their objects; otherwise finished effects would
    // pile up beside the music.
    EXPECT_TRUE(engine::AudioMixer::Instance().Voices().size() == 1u) << "only the music is left on the mixer";
}

TEST_F(Sound, PlacedOneShotsAreFullyThreeDAtTheirPointAndLastTheirClipToo) {
    const engine::AudioClip cry = content::SoundLibrary().First("cry");
    const glm::vec3 at{1.0f, 0.5f, -2.0f};
    // The two calls take different routes: the first builds its object from nothing, the second
    // copies the manager's template. The loop below holds both to the same result.
    AudioSource* placed = game::AudioSource3D::PlayClip3DAtPoint(cry, at, 0.5f);
    AudioSource* copied = audio->audioSource3D->PlayClip3DAtPointPrefab(cry, at, 0.5f);
    ASSERT_TRUE(placed && copied);
    EXPECT_EQ(OneShots(n.scene).size(), 2u) << "the template's copies carry the same name";
    for (AudioSource* s : {placed, copied}) {
        EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
        EXPECT_FLOAT_EQ(s->volume(), 0.5f);
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(s->gameObject().transform().Position(), at);
    }
    EXPECT_EQ(probe.Audible(cry), 2);
    n.RunSeconds(double(cry.Length()) + 0.05);
    EXPECT_TRUE(OneShots(n.scene).empty());

    audio->audioSource3D->audioPrefab = {"Empty", nullptr};
    EXPECT_EQ(audio->audioSource3D->PlayClip3DAtPointPrefab(cry, at, 1.0f), nullptr);
    // Runs a frame before searching, so that a copy that was made and then destroyed has time to
    // leave the scene.
    n.RunFrames(1);
    EXPECT_EQ(n.scene.Find("Empty"), nullptr) << "a template without a source leaves nothing behind";
    EXPECT_EQ(n.log.Count("audio: the one-shot template \"Empty\" has no audio source"), 1);
}

TEST_F(Sound, TheSpecificEffectsPlayTheirSceneClips) {
    struct Case { void (AudioManager::*play)(); const std::vector<engine::AudioClip>* clips; };
    // Wraps the single click clip in a list, so it can be checked by the same code as the effects
    // with several variants.
    const std::vector<engine::AudioClip> click{audio->touchDownClip};
    for (const Case& c : {Case{&AudioManager::PlayMouseClickSound, &click}, Case{&AudioManager::PlayRattleSound, &audio->rattleSound},
                          Case{&AudioManager::PlayBalloonPop, &audio->balloonPopSound}}) {
        probe.Clear();
        // Called through a local: g++ 12's vptr check of a call through a pointer to member whose
        // object is a fixture member reads `this` uninitialised on the non-virtual path.
        AudioManager* const manager = audio;
        (manager->*c.play)();
        const auto shots = OneShots(n.scene);
        ASSERT_EQ(shots.size(), 1u);
        int matches = 0;
        // Adds up the audible plays over all variants. A total of 1 means that one variant was
        // chosen and played once, whichever it was.
        for (const auto& clip : *c.clips) matches += probe.Audible(clip);
        EXPECT_EQ(matches, 1);
        // Longer than these effects last (the rattle, the longest, is at most 0.1 s), so the next
        // round again finds exactly one object.
        n.RunSeconds(0.3);
    }
    // Over many plays every rattle variant is heard.
    probe.Clear();
    // If the three variants are equally likely, one given variant is missed in 30 plays with a
    // chance of (2/3)^30, about 5 in a million. Far fewer plays would make this test fail now and
    // then.
    for (int i = 0; i < 30; ++i) audio->PlayRattleSound();
    for (const auto& clip : audio->rattleSound) EXPECT_GT(probe.Audible(clip), 0);
}

TEST_F(Sound, TheFadeOutLowersTheMusicFrameByFrameToZeroAndEnds) {
    audio->FadeOutBg();
    // Each step takes off 0.2, so the music's 0.4 needs two steps: one inside the call and one in
    // the next frame.
    EXPECT_FLOAT_EQ(audio->BgSource->volume(), 0.2f) << "the first step is at once";
    n.RunFrames(1);
    EXPECT_FLOAT_EQ(audio->BgSource->volume(), 0.0f);
    EXPECT_TRUE(audio->BgSource->IsPlaying()) << "the music plays on, silent";
    // Raises the volume by hand; a fade still running would pull it down again during the next
    // five frames.
    audio->BgSource->SetVolume(0.9f);
    n.RunFrames(5);
    EXPECT_FLOAT_EQ(audio->BgSource->volume(), 0.9f) << "the fade has ended";

    std::vector<float> seen;
    audio->FadeOutBg();
    for (int i = 0; i < 6; ++i) {
        // Sampled before the frame runs, so the first entry already holds the step made inside
        // FadeOutBg: 0.9 - 0.2 = 0.7.
        seen.push_back(audio->BgSource->volume());
        n.RunFrames(1);
    }
    // From 0.3 the next step would leave 0.1, but the fade goes straight to 0 and ends there, so
    // the volume never becomes negative.
    const std::vector<float> expected{0.7f, 0.5f, 0.3f, 0.0f, 0.0f, 0.0f};
    // Repeated subtraction of 0.2 in floats is not exact, hence the small tolerance.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "frame " << i;

    audio->FadeOutBg();
    audio->PlayMuteBG();
    n.RunFrames(3);
    EXPECT_FLOAT_EQ(audio->BgSource->volume(), 0.4f) << "the switch, applied after a fade began, has the last word";
}

TEST_F(Sound, AnUnknownNameWarnsOnceAndPlaysNothing) {
    EXPECT_EQ(AudioManager::Play("trumpet"), nullptr);
    EXPECT_EQ(AudioManager::Play("trumpet"), nullptr);
    EXPECT_TRUE(OneShots(n.scene).empty());
    EXPECT_EQ(n.log.Count("audio: no clip for \"trumpet\""), 1);
}

TEST_F(Sound, PlayRandomAudioClipPlaysOneOfItsClipsEachTimeItsObjectIsEnabled) {
    engine::GameObject* prop = n.scene.CreateObject("Prop");
    // Switched off before the components are added, so the first activation in the loop finds the
    // source and clips already set and counts as play 1.
    prop->SetActive(false);
    auto* source = prop->AddComponent<AudioSource>();
    auto* random = prop->AddComponent<game::PlayRandomAudioClip>();
    random->audioSource = source;
    random->audioClips = *content::SoundLibrary().Find("giggle");
    for (int i = 1; i <= 3; ++i) {
        prop->SetActive(true);
        EXPECT_EQ(source->PlayCount(), i);
        // The choice is random, so either of the two giggle variants is accepted. Comparing
        // handles shows that the clip came from the list.
        EXPECT_TRUE(source->clip.samples == random->audioClips[0].samples || source->clip.samples == random->audioClips[1].samples);
        prop->SetActive(false);
    }
    random->audioClips.clear();
    prop->SetActive(true);
    EXPECT_EQ(source->PlayCount(), 3) << "no clip: nothing to play";
}

TEST(SavedSoundSwitch, OffInTheStoreSilencesTheMusicFromTheFirstFrame) {
    // Needs no fixture, because the saved switch has to be in the store before the scene starts
    // for the second time.
    support::Nursery n;
    n.Boot();
    n.store().SetInt(engine::Application::Identifier() + ".SoundVol", 0);
    n.Restart();
    // The same silence is checked at three moments: right after the restart, after one frame, and
    // after Boot has loaded the data. Music that started briefly in between would be caught.
    EXPECT_FALSE(AudioManager::Instance()->BgSource->IsPlaying()) << "the saved switch holds before the data is loaded";
    EXPECT_FLOAT_EQ(AudioManager::Instance()->tapSource->volume(), 0.0f);
    n.RunFrames(1);
    EXPECT_FALSE(AudioManager::Instance()->BgSource->IsPlaying());
    n.Boot();
    EXPECT_EQ(GlobalClass::SoundVoulme, 0);
    EXPECT_FALSE(AudioManager::Instance()->BgSource->IsPlaying());
    EXPECT_FLOAT_EQ(AudioManager::Instance()->tapSource->volume(), 0.0f);
}

// The synthesised clips: each has sound in it, stays inside full scale, has a plausible length
// and comes out the same on every start.
TEST(SoundLibrary, EveryClipIsAudibleBoundedOfPlausibleLengthAndRepeatable) {
    // The bounds include both ends, so a row with equal minimum and maximum demands that exact
    // length, apart from a small tolerance.
    struct Expect { const char* name; size_t variants; float minSeconds, maxSeconds; };
    const Expect table[] = {
        {"music", 1, 16.0f, 16.0f}, {"click", 1, 0.03f, 0.03f}, {"tap", 1, 0.02f, 0.02f},  {"cry", 2, 0.8f, 2.0f},
        {"giggle", 2, 0.3f, 1.0f},  {"spoon", 1, 0.1f, 0.6f},   {"rattle", 3, 0.05f, 0.1f}, {"creak", 2, 0.2f, 0.6f},
        {"pump", 1, 0.2f, 0.5f},    {"pop", 2, 0.06f, 0.06f},
    };
    const game::ClipLibrary& lib = content::SoundLibrary();
    // Built a second time from scratch, so the later comparison is between two separate results
    // and not a library with itself.
    const game::ClipLibrary again = content::BuildSoundLibrary();
    // A sound added to the library without a row here fails the test, so new sounds cannot go
    // unchecked.
    EXPECT_EQ(lib.All().size(), std::size(table)) << "every sound is in the table";
    for (const Expect& e : table) {
        SCOPED_TRACE(e.name);
        const auto* variants = lib.Find(e.name);
        ASSERT_TRUE(variants);
        ASSERT_EQ(variants->size(), e.variants);
        for (size_t v = 0; v < variants->size(); ++v) {
            const engine::AudioClip& clip = (*variants)[v];
            EXPECT_GE(clip.Length(), e.minSeconds - 1e-3f);
            EXPECT_LE(clip.Length(), e.maxSeconds + 1e-3f);
            double energy = 0;
            float peak = 0;
            for (float s : clip.Floats()) {
                energy += double(s) * s;
                peak = std::max(peak, std::abs(s));
            }
            EXPECT_LE(peak, 1.0f);
            EXPECT_GT(peak, 0.2f) << "loud enough to hear";
            // This is the root mean square, which looks at the whole clip where the peak looks at
            // one sample. One full-scale sample among 10,000 silent ones has a peak of 1 but gives
            // only 0.01, and fails.
            EXPECT_GT(std::sqrt(energy / double(clip.SampleCount())), 0.02) << "not a lone spike";
            // Dereferenced to compare the sample values, since the two libraries hold different
            // buffers and their handles would not match.
            EXPECT_EQ(*clip.samples, *(*again.Find(e.name))[v].samples) << "the same on every start";
        }
        // Sounds with one variant have no second entry to compare, so the index 1 must stay behind
        // this check.
        if (e.variants > 1) {
            EXPECT_NE(*(*variants)[0].samples, *(*variants)[1].samples) << "variants differ";
        }
    }
    // The loop joins without a click: the last sample leads smoothly into the first.
    const std::vector<float> music = lib.First("music").Floats();
    EXPECT_LT(std::abs(music.back() - music.front()), 0.05f);
}

} // namespace
