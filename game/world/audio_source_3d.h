// game/world/audio_source_3d.h — one-shot sounds: each play makes a scene object named
// "OneShotAudio" with its own audio source, started at once and destroyed when its clip ends.
// The returned source lives exactly as long as that object (the clip's length in game seconds);
// don't keep it past the frame.
//
//   AudioSource3D::PlayClip2D(clip, 1.0f);                 // flat, at the world origin
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/template.h"

#include <glm/vec3.hpp>

namespace engine { class AudioSource; }

namespace game {

class AudioSource3D : public engine::Component {
public:
    static constexpr const char* kOneShotName = "OneShotAudio";

    engine::Template audioPrefab;  // scene data: a template carrying an audio source

    // Fully 2D (spatial blend 0) at the origin of the loaded scene.
    static engine::AudioSource* PlayClip2D(const engine::AudioClip& soundClip, float volume);
    // Fully 3D (spatial blend 1) at `emitPos`.
    static engine::AudioSource* PlayClip3DAtPoint(const engine::AudioClip& soundClip, glm::vec3 emitPos, float volume);
    // Through a copy of audioPrefab at `emitPos`; null (after a warning) when the template has
    // no audio source.
    engine::AudioSource* PlayClip3DAtPointPrefab(const engine::AudioClip& soundClip, glm::vec3 emitPos, float volume);
};

} // namespace game
