/*
 * Records voice starts through a callback on the shared mixer and answers questions about them by
 * clip. Construction and destruction both reset that mixer, so two probes must not overlap.
 */
#include "support/sound_probe.h"

#include <algorithm>

namespace support {

SoundProbe::SoundProbe() {
    engine::AudioMixer& mixer = engine::AudioMixer::Instance();
    mixer.Reset();
    mixer.SetLive(true);
    // The callback keeps this object's address, so the probe must not move while it is set.
    mixer.SetStartProbe([this](const engine::AudioMixer::VoiceInfo& v) { starts.push_back(v); });
}

SoundProbe::~SoundProbe() { engine::AudioMixer::Instance().Reset(); }

int SoundProbe::Audible(const engine::AudioClip& clip) const {
    // Clips are matched by the address of their sample buffer, so clips sharing one count
    // together.
    return int(std::count_if(starts.begin(), starts.end(),
                             [&](const auto& v) { return v.samples == clip.samples.get() && v.volume > 0.0f; }));
}

int SoundProbe::Started(const engine::AudioClip& clip) const {
    return int(std::count_if(starts.begin(), starts.end(), [&](const auto& v) { return v.samples == clip.samples.get(); }));
}

const engine::AudioMixer::VoiceInfo* SoundProbe::Voice(const engine::AudioClip& clip,
                                                       std::vector<engine::AudioMixer::VoiceInfo>& snapshot) {
    // The returned pointer points into the caller's snapshot and lasts only while that vector is
    // unchanged.
    snapshot = engine::AudioMixer::Instance().Voices();
    for (const auto& v : snapshot)
        if (v.samples == clip.samples.get()) return &v;
    return nullptr;
}

} // namespace support
