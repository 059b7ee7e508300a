// game/world/play_random_audio_clip.h — plays one of its clips, picked at random, each time its
// object is enabled (a scene prop that makes a sound as it appears). Both fields are scene data.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

#include <vector>

namespace engine { class AudioSource; }

namespace game {

class PlayRandomAudioClip : public engine::Component {
public:
    engine::AudioSource* audioSource = nullptr;
    std::vector<engine::AudioClip> audioClips;

    // With no source or no clip it plays nothing (after a warning).
    void OnEnable() override;
};

} // namespace game
