/*
 * Turns the saved sound switch into what is heard, along two paths. Creation, menu load and the
 * return from an ad end in PlayMuteBG, which sets the two long-lived sources. Effects become
 * one-shots through AudioSource3D and read the switch afresh in EffectVolume at each play, so they
 * need no update when it changes. The fade is a routine held in fade_, and each method that takes
 * over the music's volume stops it first.
 */
#include "game/world/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/core/global_class.h"
#include "game/persistence/save_keys.h"
#include "game/world/audio_source_3d.h"
#include "game/world/sound_variants.h"

#include <cmath>

namespace game {

void AudioManager::OnCreate() {
    Register(this);
    audioSource3D = GetComponent<AudioSource3D>();
    SoundVariants::Restart();
    // The saved sound switch holds from the first frame: a player who turned the sound off
    // hears nothing while the rest of the save is still loading.
    GlobalClass::SoundVoulme = SaveKeys::GetInt("SoundVol");
    // Has to come after the switch is restored: it ends in PlayMuteBG, which reads SoundVoulme to
    // decide whether the music starts at all.
    OnMenuLoad();
}

void AudioManager::OnMenuLoad() {
    if (BgSource) BgSource->clip = careerBg;
    currBGVol = 0.4f;
    PlayMuteBG();
}

void AudioManager::PlayMuteBG() {
    // The last of PlayMuteBG, SetMusicForAd(false) and the fade decides the music's volume.
    StopFade();
    if (GlobalClass::SoundVoulme == 1) {
        if (BgSource) {
            BgSource->SetVolume(currBGVol);
            BgSource->SetLoop(true);
            if (!BgSource->IsPlaying()) BgSource->Play();
        }
        if (tapSource) tapSource->SetVolume(1.0f);
    } else {
        if (tapSource) tapSource->SetVolume(0.0f);
        if (BgSource) {
            BgSource->SetVolume(0.0f);
            BgSource->Stop();
        }
    }
}

void AudioManager::SetMusicForAd(bool status) {
    if (status) {
        PlayMuteBG();
        return;
    }
    StopFade();
    if (BgSource) BgSource->SetVolume(0.0f);
    if (tapSource) tapSource->SetVolume(0.0f);
}

void AudioManager::FadeOutBg() {
    StopFade();
    fade_ = StartRoutine(LerpFadeOut());
}

void AudioManager::StopFade() {
    if (fade_) StopRoutine(fade_);
    fade_ = {};
}

engine::Routine AudioManager::LerpFadeOut() {
    // The step is larger than what is left at the end, hence the final set to 0. From 0.4 the loop
    // runs once (0.2) and the next frame is silent; from 1.0 it passes 0.8, 0.6, 0.4 and 0.2
    // first. BgSource is tested again after each wait.
    while (BgSource && std::abs(BgSource->volume()) > 0.3f) {
        BgSource->SetVolume(BgSource->volume() - 0.2f);
        co_await engine::NextFrame{};
    }
    if (BgSource) BgSource->SetVolume(0.0f);
    fade_ = {};
}

float AudioManager::EffectVolume() { return GlobalClass::SoundVoulme == 1 ? 1.0f : 0.0f; }

engine::AudioSource* AudioManager::PlayRandom(const std::vector<engine::AudioClip>& clips, std::string_view what) {
    // emplace(...).second is true only while the name is new to warned_, so a sound asked for
    // again and again is reported once per manager.
    if (clips.empty()) {
        // Scene data without a clip: nothing to play, and worth one word to the designer.
        if (warned_.emplace(what).second) engine::Log::Warning("audio: no clip for \"" + std::string(what) + "\"");
        return nullptr;
    }
    const engine::AudioClip& clip = clips[size_t(SoundVariants::Pick(int(clips.size())))];
    return AudioSource3D::PlayClip2D(clip, EffectVolume());
}

void AudioManager::PlayBalloonPop() { PlayRandom(balloonPopSound, "balloonPopSound"); }

void AudioManager::PlayRattleSound() { PlayRandom(rattleSound, "rattleSound"); }

void AudioManager::PlayMouseClickSound() { AudioSource3D::PlayClip2D(touchDownClip, EffectVolume()); }

void AudioManager::PlayBoostTapAudio() {
    if (tapSource) tapSource->Play();
}

engine::AudioSource* AudioManager::Play(std::string_view name) {
    AudioManager* self = Instance();
    if (!self) return nullptr;
    // An unknown name and a missing library both end up as this empty list, so PlayRandom's
    // warning serves both and the caller gets null. Being an lvalue like *clips, it also lets the
    // conditional below pass a reference instead of copying the clips.
    static const std::vector<engine::AudioClip> none;
    const std::vector<engine::AudioClip>* clips = self->clipLibrary ? self->clipLibrary->Find(name) : nullptr;
    return self->PlayRandom(clips ? *clips : none, name);
}

} // namespace game
