// game/world/audio_manager.h — the game's sounds. For now it counts the click and tap sounds it
// is asked for and follows the sound switch; clips and sources come with the audio work.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

namespace game {

class AudioManager : public engine::Component, public engine::SingleInstance<AudioManager> {
public:
    int clickSounds = 0;
    int tapSounds = 0;
    bool isMusicMuted = false;  // the background music follows the sound switch
    void OnCreate() override { Register(this); }
    void PlayMouseClickSound();
    void PlayTapSound();
    // Applies the sound switch to the background music.
    void PlayMuteBG();
};

} // namespace game
