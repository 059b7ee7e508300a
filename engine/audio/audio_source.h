// engine/audio/audio_source.h — plays a clip: volume, loop, pitch, play, stop, playing.
// With a live mixer the sound is heard and IsPlaying follows the voice; without one (headless,
// no sound card) Play records the start on the game clock and IsPlaying lasts the clip's
// length, so game logic behaves the same either way.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip clip;
    float spatialBlend = 0.0f;  // 0: flat 2D, 1: placed in the world (recorded; mixed as 2D)
    bool playOnAwake = false;   // play when the object becomes active

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; applies to the sound already playing
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);    // playback speed, > 0

    // Starts the clip from its beginning (restarts it when already playing).
    void Play();
    void Stop();
    bool IsPlaying() const;
    float time() const;            // seconds into the clip
    // Fires the clip once on its own voice at volume x scale; IsPlaying does not follow it.
    void PlayOneShot(const AudioClip& shot, float volumeScale = 1.0f);

    int PlayCount() const { return playCount_; }  // how many times Play was asked (tools, tests)

    // Called by the mixer as a device starts pulling: every source playing on the game clock
    // goes on, on a voice, from where it has got to (a finished one-shot stays quiet).
    static void StartVoicesOnDevice();

    void OnEnable() override;
    void OnDisable() override;

private:
    float ElapsedOnClock() const;
    void StartVoiceOnDevice();

    VoiceHandle voice_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    double startedAt_ = 0.0;
    int playCount_ = 0;
};

} // namespace engine
