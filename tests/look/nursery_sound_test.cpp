// The windowed game through a real SDL audio device (the dummy driver here, so no sound card is
// needed): the nursery's music reaches the device from the start and the device pulls it on. As
// in the game, the scene is built before the window and its sound device open.
#include "look_fixture.h"
#include "harness/nursery.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "game/world/audio_manager.h"

#include <chrono>
#include <thread>

namespace {

TEST(NurserySound, TheMusicPlaysThroughTheDeviceFromTheStart) {
    support::Nursery n;
    n.Build();
    std::string error;
    auto session = look::OpenOffscreen(error, /*audio=*/true);
    ASSERT_TRUE(session) << error;
    ASSERT_TRUE(session->AudioLive()) << "the dummy driver opens like a sound card";
    session->Attach(n.loop);
    const auto* audio = game::AudioManager::Instance();
    auto musicVoice = [&]() -> float {
        for (const auto& v : engine::AudioMixer::Instance().Voices())
            if (v.samples == audio->careerBg.samples.get() && v.loop && v.volume == 0.4f) return v.position;
        return -1.0f;
    };
    ASSERT_GE(musicVoice(), 0.0f) << "the music is on the mixer at 0.4";
    // The device's thread pulls samples on its own; the music's position moves on, however
    // late a loaded machine runs that thread (bounded by a deadline far past any real delay).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (musicVoice() <= 0.0f && std::chrono::steady_clock::now() < end) {
        session->Frame(n.loop, 1.0 / 60);
        session->Present();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(musicVoice(), 0.0f);
    session->Detach();
    n.scene.Clear();
    EXPECT_EQ(engine::AudioMixer::Instance().ActiveVoices(), 0) << "the scene's sources took their voices with them";
}

} // namespace
