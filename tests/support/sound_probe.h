// tests/support/sound_probe.h — hears what the game plays. While a probe lives, the mixer is
// live (as with an open sound device, but nothing pulls samples unless the test calls Mix) and
// every voice start is recorded, so a test can ask "did the click sound, and how loud?".
//
//   support::SoundProbe probe;
//   GamePlayManager::OnButtonClick();
//   EXPECT_EQ(probe.Audible(audio->touchDownClip), 1);
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

#include <vector>

namespace support {

class SoundProbe {
public:
    SoundProbe();
    ~SoundProbe();  // the mixer goes back to a fresh process's (no device, no voice)
    SoundProbe(const SoundProbe&) = delete;
    SoundProbe& operator=(const SoundProbe&) = delete;

    // Starts of `clip` heard (volume above zero), and all starts of it, silent ones included.
    int Audible(const engine::AudioClip& clip) const;
    int Started(const engine::AudioClip& clip) const;
    void Clear() { starts.clear(); }
    // The voice now reading `clip`'s samples, or null.
    static const engine::AudioMixer::VoiceInfo* Voice(const engine::AudioClip& clip,
                                                      std::vector<engine::AudioMixer::VoiceInfo>& snapshot);

    std::vector<engine::AudioMixer::VoiceInfo> starts;
};

} // namespace support
