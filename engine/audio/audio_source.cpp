/*
 * Keeps a source's playback state and drives either a mixer voice or the game clock. Play records
 * the start time in both cases and asks for a voice only when the mixer is live; IsPlaying and
 * time prefer the voice and fall back to the clock. Sources register themselves on construction,
 * so those running on the clock can be given voices later.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
// Every live source, for StartVoicesOnDevice. Main thread only; a handful of entries.
std::vector<AudioSource*>& AllSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}
} // namespace

AudioSource::AudioSource() { AllSources().push_back(this); }

AudioSource::~AudioSource() {
    // The list holds raw pointers, so a source must leave it before it dies.
    std::erase(AllSources(), this);
    if (voice_) AudioMixer::Instance().Stop(voice_);
}

void AudioSource::StartVoicesOnDevice() {
    for (AudioSource* s : AllSources()) s->StartVoiceOnDevice();
}

void AudioSource::StartVoiceOnDevice() {
    if (!playing_ || voice_ || !clip) return;
    const float length = clip.Length();
    float at = ElapsedOnClock();
    if (!loop_ && at >= length) return;
    // Start clamps a late position to the clip's end, so a loop is folded first: 5 s into a 2 s
    // loop resumes at 1 s.
    if (loop_ && length > 0) at = std::fmod(at, length);
    voice_ = AudioMixer::Instance().Start(clip, volume_, pitch_, loop_, at);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) AudioMixer::Instance().SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) AudioMixer::Instance().SetLoop(voice_, loop_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::max(0.01f, pitch);
    if (voice_) AudioMixer::Instance().SetPitch(voice_, pitch_);
}

void AudioSource::Play() {
    ++playCount_;
    AudioMixer& mixer = AudioMixer::Instance();
    // Stopping first frees the old slot, so a restart can succeed even when every other voice is
    // busy.
    if (voice_) mixer.Stop(voice_);
    voice_ = {};
    playing_ = bool(clip);
    startedAt_ = Time::TimeSinceStart();
    if (playing_ && mixer.IsLive()) voice_ = mixer.Start(clip, volume_, pitch_, loop_);
}

void AudioSource::Stop() {
    if (voice_) AudioMixer::Instance().Stop(voice_);
    voice_ = {};
    playing_ = false;
}

// In clip seconds, not clock seconds: 3 s at pitch 2 is 6 s into the clip.
float AudioSource::ElapsedOnClock() const { return float(Time::TimeSinceStart() - startedAt_) * pitch_; }

bool AudioSource::IsPlaying() const {
    if (!playing_) return false;
    // playing_ stays true after a clip runs out, so the voice decides.
    if (voice_) return AudioMixer::Instance().IsPlaying(voice_);
    if (AudioMixer::Instance().IsLive()) return false;  // every voice was busy: nothing sounds
    return loop_ || ElapsedOnClock() < clip.Length();
}

float AudioSource::time() const {
    if (!IsPlaying()) return 0.0f;
    if (voice_) return AudioMixer::Instance().Position(voice_);
    const float length = clip.Length();
    const float t = ElapsedOnClock();
    return loop_ && length > 0 ? std::fmod(t, length) : std::min(t, length);
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
    AudioMixer& mixer = AudioMixer::Instance();
    // The handle is dropped, so later Stop or SetVolume calls don't reach this sound.
    if (mixer.IsLive()) mixer.Start(shot, volume_ * std::max(0.0f, volumeScale), pitch_, false);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace engine
