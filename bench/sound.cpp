// Cost of the game's sound: synthesising every clip at start-up, one headless one-shot effect
// from its play to its object's destruction, and one device callback mixing the music and four
// effects (1024 stereo frames, what SDL asks for about 43 times a second).
#include "content/sounds.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"
#include "game/world/audio_manager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_SynthesiseSoundLibrary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::BuildSoundLibrary());
}
BENCHMARK(BM_SynthesiseSoundLibrary)->Unit(benchmark::kMillisecond);

// Headless: no device, so the one-shot keeps time on the game clock; a rattle lasts 3 frames.
void BM_HeadlessOneShotRattle(benchmark::State& state) {
    engine::AudioMixer::Instance().Reset();
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    scene.Load([](engine::Scene& s) { content::AddAudio(*s.CreateObject("Managers")); });
    loop.RunSimulated(1);
    game::AudioManager::Instance()->PlayRattleSound();
    if (scene.Roots().size() != 2) state.SkipWithError("the rattle made no OneShotAudio object");
    loop.RunSimulated(8);
    if (scene.Roots().size() != 1) state.SkipWithError("the rattle's OneShotAudio outlived its clip");
    for (auto _ : state) {
        game::AudioManager::Instance()->PlayRattleSound();
        loop.RunSimulated(8);  // well past the clip: the object is gone again
    }
    state.SetLabel("per play, with 8 headless frames of a scene holding only the audio manager");
}
BENCHMARK(BM_HeadlessOneShotRattle)->Unit(benchmark::kMicrosecond);

void BM_MixMusicAndFourEffects(benchmark::State& state) {
    engine::AudioMixer& mixer = engine::AudioMixer::Instance();
    mixer.Reset();
    mixer.SetLive(true);
    const game::ClipLibrary& lib = content::SoundLibrary();
    mixer.Start(lib.First("music"), 0.4f, 1.0f, true);
    const char* effects[] = {"cry", "giggle", "pump", "spoon"};
    for (const char* e : effects) mixer.Start(lib.First(e), 1.0f, 1.0f, true);
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024, 2, engine::AudioClip::kSampleRate);
        benchmark::DoNotOptimize(out.data());
    }
    mixer.Reset();
}
BENCHMARK(BM_MixMusicAndFourEffects)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
