/*
 * Neither call keeps state: the vibration setting and the audio manager are looked up at each tap,
 * so a change to either counts from the next tap.
 */
#include "game/world/tap_feedback.h"

#include "engine/services/haptics.h"
#include "game/core/global_class.h"
#include "game/world/audio_manager.h"

namespace game {

void TapFeedback::ButtonClick() {
    if (GlobalClass::VibrationLevel == 1) engine::Haptics::Selection();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMouseClickSound();
}

void TapFeedback::BoostTap() {
    if (GlobalClass::VibrationLevel == 1) engine::Haptics::LightImpact();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBoostTapAudio();
}

} // namespace game
