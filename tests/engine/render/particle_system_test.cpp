// Particle systems on the game clock: a burst on play, emission at the rate, stop lets the
// particles in flight live out their lives, clear removes them, a cycle that does not loop ends.
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Drives a ParticleSystem through simulated game time and checks its particle count, its time and
// its playing, emitting and alive states at chosen moments. A test builds one system with Make on
// an object in the fixture's scene, calls Play, then advances with loop.RunSeconds and looks
// again. The clock is static, so SetUp resets it before each test. The loop refers to the scene,
// which is why scene is declared first and outlives it.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetClock(); }
    ParticleSystem* Make(const ParticleSystemDesc& desc) {
        return scene.CreateObject("Effect")->AddComponent<ParticleSystem>(desc);
    }
    Scene scene;
    FrameLoop loop{scene};
};

TEST_F(ParticleTest, PlayEmitsTheBurstAtOnceThenAtTheRate) {
    ParticleSystem* ps = Make({.rate = 10, .burst = 5, .lifetime = 10});
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 5);
    loop.RunSeconds(0.5);
    // Five from the burst plus 0.5 s at 10 per second makes 10, and none expires within its 10 s.
    // The tolerance of 1 covers where the frames fall against the emission interval.
    EXPECT_NEAR(ps->ParticleCount(), 10, 1);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleTest, StopLetsParticlesInFlightFinish) {
    ParticleSystem* ps = Make({.rate = 20, .lifetime = 0.5f});
    ps->Play();
    loop.RunSeconds(0.3);
    ps->Stop();
    const int inFlight = ps->ParticleCount();
    EXPECT_GT(inFlight, 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    loop.RunSeconds(0.1);
    EXPECT_LE(ps->ParticleCount(), inFlight) << "no new particles after stop";
    // With the 0.1 s above, 0.6 s have passed since Stop, longer than the 0.5 s lifetime, so even
    // a particle born just before Stop is gone.
    loop.RunSeconds(0.5);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, ClearRemovesParticlesButKeepsEmitting) {
    ParticleSystem* ps = Make({.rate = 20, .lifetime = 5});
    ps->Play();
    loop.RunSeconds(0.5);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsAlive());
    loop.RunSeconds(0.5);
    EXPECT_GT(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, ACycleThatDoesNotLoopEndsAndTimeStopsAtItsLength) {
    ParticleSystem* ps = Make({.duration = 0.5f, .loop = false, .rate = 10, .lifetime = 0.2f});
    ps->Play();
    loop.RunSeconds(0.25);
    EXPECT_NEAR(ps->time(), 0.25f, 0.02f);
    // Reaches 0.75 s, past the 0.5 s cycle; time must hold at exactly 0.5 instead of running on or
    // wrapping.
    loop.RunSeconds(0.5);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_FLOAT_EQ(ps->time(), 0.5f);
    loop.RunSeconds(0.3);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, LoopingTimeWrapsAndMaxParticlesCaps) {
    ParticleSystem* ps = Make({.duration = 1.0f, .rate = 100, .lifetime = 10, .maxParticles = 30});
    ps->Play();
    loop.RunSeconds(1.5);
    EXPECT_NEAR(ps->time(), 0.5f, 0.02f);
    // 1.5 s at 100 per second would give 150, and none expires within 10 s, so only the cap
    // explains 30.
    EXPECT_EQ(ps->ParticleCount(), 30);
}

TEST_F(ParticleTest, InactiveObjectFreezesItsParticles) {
    ParticleSystem* ps = Make({.rate = 20, .lifetime = 0.5f});
    ps->Play();
    loop.RunSeconds(0.2);
    const int frozen = ps->ParticleCount();
    ps->gameObject().SetActive(false);
    loop.RunSeconds(1.0);
    // Left running, the count would climb from about 4 towards 20 * 0.5 = 10, so equality shows
    // that emission stopped too.
    EXPECT_EQ(ps->ParticleCount(), frozen);
}

TEST_F(ParticleTest, ParticlesFollowGravityAndFadeToTheEndColour) {
    ParticleSystem* ps = Make({.rate = 0, .burst = 1, .lifetime = 1, .speed = 0, .gravity = {0, -10, 0},
                               .startColor = {1, 1, 1, 1}, .endColor = {1, 1, 1, 0}});
    ps->Play();
    loop.RunSeconds(0.5);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const Particle& p = ps->Particles()[0];
    // A fall from rest covers 10 * 0.5 * 0.5 / 2 = 1.25, so the bound leaves room for the size of
    // the steps.
    EXPECT_LT(p.position.y, -0.5f);
    EXPECT_NEAR(ps->ColorAt(p).a, 0.5f, 0.05f);
}

} // namespace
