#include "game/world/audio_manager.h"

#include "game/core/global_class.h"

namespace game {

void AudioManager::PlayMouseClickSound() {
    if (GlobalClass::SoundVoulme == 1) ++clickSounds;
}

void AudioManager::PlayTapSound() {
    if (GlobalClass::SoundVoulme == 1) ++tapSounds;
}

void AudioManager::PlayMuteBG() { isMusicMuted = GlobalClass::SoundVoulme != 1; }

} // namespace game
