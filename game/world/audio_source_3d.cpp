/*
 * Gives each sound a scene object and an audio source, then passes both to Start, which begins
 * playback and schedules the object's destruction. The two static methods build a bare object in
 * the current scene and differ only in position and spatial blend. PlayClip3DAtPointPrefab needs a
 * component instead, since it copies that component's audioPrefab into its scene and leaves the
 * blend as the template has it.
 */
#include "game/world/audio_source_3d.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/timed_destroy.h"

namespace game {
namespace {

engine::AudioSource* Start(engine::GameObject& object, engine::AudioSource& source, const engine::AudioClip& clip,
                           float volume) {
    // Volume and clip go in before Play so that the sound starts with them; on a template's copy
    // they replace whatever the template had set.
    source.SetVolume(volume);
    source.clip = clip;
    source.Play();
    engine::TimedDestroy::After(object, clip.Length());
    return &source;
}

engine::AudioSource* PlayOneShot(const engine::AudioClip& clip, glm::vec3 at, float spatialBlend, float volume) {
    engine::GameObject* object = engine::CurrentScene().CreateObject(AudioSource3D::kOneShotName);
    object->transform().SetPosition(at);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->spatialBlend = spatialBlend;
    return Start(*object, *source, clip, volume);
}

} // namespace

engine::AudioSource* AudioSource3D::PlayClip2D(const engine::AudioClip& soundClip, float volume) {
    return PlayOneShot(soundClip, glm::vec3(0.0f), 0.0f, volume);
}

engine::AudioSource* AudioSource3D::PlayClip3DAtPoint(const engine::AudioClip& soundClip, glm::vec3 emitPos, float volume) {
    return PlayOneShot(soundClip, emitPos, 1.0f, volume);
}

engine::AudioSource* AudioSource3D::PlayClip3DAtPointPrefab(const engine::AudioClip& soundClip, glm::vec3 emitPos,
                                                            float volume) {
    engine::GameObject* copy = gameObject().scene().Instantiate(audioPrefab);
    auto* source = copy ? copy->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        engine::Log::Warning("audio: the one-shot template \"" + audioPrefab.name + "\" has no audio source");
        // Only Start schedules the destruction, and this copy never gets there, so it would stay
        // in the scene if it were not destroyed here.
        if (copy) gameObject().scene().Destroy(copy);
        return nullptr;
    }
    copy->transform().SetPosition(emitPos);
    // glm::quat takes w first, so this is the identity: a rotation set on the template is dropped.
    copy->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return Start(*copy, *source, soundClip, volume);
}

} // namespace game
