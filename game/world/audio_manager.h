// game/world/audio_manager.h — the game's one sound component: the looping music (BgSource) and
// the tap source, both following the sound switch (GlobalClass::SoundVoulme, 1 on) and muted for
// a rewarded video, and the short effects, played as one-shot "OneShotAudio" objects through
// AudioSource3D at the switch's volume (so with sound off they play silently). Its clips and
// two sources are scene data (content/sounds.h). Main thread only.
//
// Any sound of the game by name, one line from anywhere in game code (nothing happens when the
// scene has no audio manager; an unknown name logs one warning):
//   AudioManager::Play("cry");
//
// | name     | variants | what it is                              | who plays it                  |
// |----------|----------|-----------------------------------------|-------------------------------|
// | "music"  | 1        | the music-box lullaby loop (careerBg)   | BgSource, from creation on    |
// | "click"  | 1        | button click (touchDownClip)            | PlayMouseClickSound           |
// | "tap"    | 1        | soft tick (tapSource's clip)            | PlayBoostTapAudio             |
// | "cry"    | 2        | a baby's "waa-aa" sob, about 1.3 s      | a baby raising a need, a burst|
// | "giggle" | 2        | a baby's giggle, about 0.6 s            | a need met                    |
// | "spoon"  | 1        | spoon clinks on the bowl                | spoon feeding, a feed         |
// | "rattle" | 3        | rattle shake (rattleSound)              | PlayRattleSound               |
// | "creak"  | 2        | rocking horse's wooden creak            | rocking chair, each swing     |
// | "pump"   | 1        | the pump's air stroke                   | balloon blowing, each stroke  |
// | "pop"    | 2        | a balloon popped (balloonPopSound)      | PlayBalloonPop: a tap, a burst|
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "game/world/clip_library.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine { class AudioSource; }

namespace game {

class AudioSource3D;

class AudioManager : public engine::Component, public engine::SingleInstance<AudioManager> {
public:
    // Scene data.
    engine::AudioClip careerBg;
    std::vector<engine::AudioClip> balloonPopSound;
    std::vector<engine::AudioClip> rattleSound;
    engine::AudioClip touchDownClip;
    engine::AudioSource* BgSource = nullptr;
    engine::AudioSource* tapSource = nullptr;    // its clip is set in the scene
    const ClipLibrary* clipLibrary = nullptr;    // every named sound; outlives the scene

    float currBGVol = 1.0f;                      // the music volume while sound is on; 0.4 from creation
    AudioSource3D* audioSource3D = nullptr;      // taken from this object at creation

    static AudioManager* instance() { return Instance(); }

    void OnCreate() override;
    // The music source takes careerBg at currBGVol 0.4 and follows the sound switch.
    void OnMenuLoad();
    // Sound on: the music loops at currBGVol (started if it is not playing, so it goes on where
    // it was) and the tap source is at full volume. Off: both at 0 and the music stopped.
    void PlayMuteBG();
    // false: the music and the tap source go silent without stopping (a rewarded video plays);
    // true: as PlayMuteBG.
    void SetMusicForAd(bool status);
    // Lowers the music by 0.2 a frame down to 0.3 or less, then to 0; it keeps playing silently.
    void FadeOutBg();

    void PlayBalloonPop();       // a random balloonPopSound
    void PlayRattleSound();      // a random rattleSound
    void PlayMouseClickSound();  // touchDownClip
    void PlayBoostTapAudio();    // the tap source

    // A random variant of the named sound as a one-shot at the switch's volume; the source
    // playing it (valid while its clip lasts), or null.
    static engine::AudioSource* Play(std::string_view name);
    // The volume of every effect: 1 with the sound switch on, else 0.
    static float EffectVolume();

private:
    engine::AudioSource* PlayRandom(const std::vector<engine::AudioClip>& clips, std::string_view what);
    engine::Routine LerpFadeOut();
    void StopFade();

    engine::RoutineId fade_{};
    std::unordered_set<std::string> warned_;  // unknown names already reported
};

} // namespace game
