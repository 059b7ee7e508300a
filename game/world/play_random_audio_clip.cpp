/*
 * Each time the object is enabled, SoundVariants picks an index into the clip list, and that clip
 * replaces the source's current one before playback starts.
 */
#include "game/world/play_random_audio_clip.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/world/sound_variants.h"

namespace game {

void PlayRandomAudioClip::OnEnable() {
    if (!audioSource || audioClips.empty()) {
        engine::Log::Warning("audio: " + gameObject().Name() + " has no source or no clips to play");
        return;
    }
    audioSource->clip = audioClips[size_t(SoundVariants::Pick(int(audioClips.size())))];
    audioSource->Play();
}

} // namespace game
