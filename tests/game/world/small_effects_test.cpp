// The small effects: the blinker's period (4 frames with the default interval of 3) and what
// DisableBlinker leaves, the shake's squash on every repeatTimeOut-th frame, the spin that only
// turns a shown object, and the particle manager's bursts played where asked.
#include "engine/runtime_fixture.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/graphic.h"
#include "game/pools/game_object_pool.h"
#include "game/pools/pooled_particle_system.h"
#include "game/world/particle_manager.h"
#include "game/world/small_effects.h"

#include <cmath>
#include <string>

using namespace engine;
using namespace game;

namespace {

// Steps a real scene frame by frame and reads component state after each step, so each expectation
// is about whole frames rather than calls made directly into an effect.
class EffectsTest : public RuntimeTest {
protected:
    GameObject* Shape(const std::string& name, Transform* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        // The renderer's enabled flag is what the blinker switches and what the spin depends on,
        // so each shape needs one. A default material id will do, because nothing here looks at
        // drawn pixels.
        o->AddComponent<MeshRenderer>(Meshes::Primitive(PrimitiveType::Box), MaterialId{});
        return o;
    }
    // One letter a frame: 'o' shown, '-' hidden.
    std::string Trace(const Component* r, int frames) {
        std::string s;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the flag is read, so the first letter is the state left by the
            // first frame after the call.
            Frames(1);
            s += r->enabled() ? 'o' : '-';
        }
        return s;
    }
};

// The switch falls on frame interval + 1 and then repeats at that spacing. With 3, frames 1 to 3
// stay shown, frame 4 hides, frame 8 shows again and frame 12 hides; with 0, every frame switches.
TEST_F(EffectsTest, BlinkerChangesEveryIntervalPlusOneFrames) {
    struct Case {
        int interval;
        const char* trace;  // from the frame after EnableBlinker
    } cases[] = {
        {3, "ooo----oooo----o"},
        {1, "o--oo--o"},
        {0, "-o-o-o"},
    };
    for (const Case& c : cases) {
        GameObject* o = Shape("Blink" + std::to_string(c.interval));
        auto* blink = o->AddComponent<SimpleBlinker>();
        blink->blinkInterval = c.interval;
        Frames(1);  // first start: the renderers are taken
        blink->EnableBlinker();
        // The expected string also sets how many frames are run, so a longer trace needs no other
        // change.
        EXPECT_EQ(Trace(o->GetComponent<MeshRenderer>(), int(std::string(c.trace).size())), c.trace) << "interval " << c.interval;
        scene.DestroyImmediate(o);
    }
}

TEST_F(EffectsTest, BlinkerTakesChildrenAndUiImagesAndDisableLeavesEveryoneOn) {
    GameObject* o = Shape("Sign");
    GameObject* child = Shape("Child", &o->transform());
    GameObject* hidden = Shape("Hidden", &o->transform());
    // Switched off before the blinker's first frame, when the renderers are gathered, so this one
    // is left out of the count of 3.
    hidden->SetActive(false);
    GameObject* glow = scene.CreateObject("Glow", &o->transform());
    auto* image = glow->AddComponent<Image>();
    auto* blink = o->AddComponent<SimpleBlinker>();
    Frames(1);
    EXPECT_EQ(blink->thisRenderers.size(), 3u) << "the object's, its active child's and the image";
    blink->EnableBlinker();
    // With the default interval the fourth frame is the first switch, so this stops just as
    // everything goes dark.
    Frames(4);
    EXPECT_FALSE(child->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(blink->isInvisible);
    blink->DisableBlinker();
    EXPECT_TRUE(child->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(blink->isInvisible) << "kept as it was";
    // Enabled again: the first switch turns on renderers that are already on.
    blink->EnableBlinker();
    // Because isInvisible was still true, the switch on frame 4 only sets it back to shown. The
    // first real hiding waits for the second switch, on frame 8.
    EXPECT_EQ(Trace(o->GetComponent<MeshRenderer>(), 8), "ooooooo-");
}

TEST_F(EffectsTest, ShakeSquashesOnFramesThatAreMultiplesOfItsPeriod) {
    // Each period divides 300, so any 300 consecutive frames hold exactly 300 / period multiples,
    // whatever the frame count is at the start. A period that doesn't divide 300 could give one
    // more.
    for (int period : {1, 3, 100}) {
        GameObject* o = Shape("Rattle");
        auto* shake = o->AddComponent<ObjectRandomShake>();
        shake->repeatTimeOut = period;
        shake->isShakeEnabled = true;
        int squashes = 0;
        for (int i = 0; i < 300; ++i) {
            // Reset before every frame, so a squash is counted only on the frame that made it.
            o->transform().localScale = glm::vec3(1.0f);
            Frames(1);
            if (o->transform().localScale == glm::vec3(0.9f, 0.9f, 1.0f)) {
                ++squashes;
                EXPECT_EQ(Time::FrameCount() % period, 0) << "period " << period;
            }
        }
        EXPECT_EQ(squashes, 300 / period) << "period " << period;
        shake->DisableShake();
        o->transform().localScale = glm::vec3(1.0f);
        // Any run of this many frames includes one multiple of the period, so a shake still
        // enabled would have had its turn.
        Frames(period);
        EXPECT_EQ(o->transform().localScale, glm::vec3(1.0f)) << "nothing once disabled";
        scene.DestroyImmediate(o);
    }
}

TEST_F(EffectsTest, SpinTurnsByItsSpeedOnlyWhileItsRendererIsOn) {
    GameObject* o = Shape("Mobile");
    auto* spin = o->AddComponent<CircleRotate>();
    spin->speed = 30.0f;
    spin->direction = -1;
    // Reads the heading from where the forward axis points after rotation, in degrees from -180 to
    // 180. The 30 degree turn stays well clear of the wrap.
    auto yaw = [&] {
        const glm::vec3 f = o->transform().localRotation * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(f.x, f.z));
    };
    // 60 frames of 0.5 degrees make 30, and direction -1 turns it negative.
    Frames(60);  // 0.5 degrees a frame at 60 frames a second
    EXPECT_NEAR(yaw(), -30.0f, 0.01f);
    o->GetComponent<MeshRenderer>()->SetEnabled(false);
    // Another 30 frames of turning would have brought the heading to -45.
    Frames(30);
    EXPECT_NEAR(yaw(), -30.0f, 0.01f) << "a hidden mobile stands still";
}

TEST_F(EffectsTest, ParticleManagerPlaysItsBurstsWhereAsked) {
    // The pool is given this local's address, so it must stay in scope while the pool is in use.
    Template sparkle{"Sparkle", [](GameObject& o) {
                         o.AddComponent<ParticleSystem>(ParticleSystemDesc{.duration = 0.2f, .loop = false, .burst = 5, .lifetime = 0.5f, .worldSpace = true});
                         o.AddComponent<PooledParticleSystem>();
                     }};
    GameObject* fx = scene.CreateObject("Fx");
    GameObjectPool* pool = nullptr;
    {
        Scene::BuildScope build(scene);
        pool = fx->AddComponent<GameObjectPool>();
        pool->_poolName = "Sparkle";
        pool->_prefab = &sparkle;
        pool->_initialCount = 2;
    }
    auto* manager = fx->AddComponent<ParticleManager>();
    manager->repairParticlePool = pool;
    manager->hitParticle = scene.CreateObject("Hit")->AddComponent<ParticleSystem>(ParticleSystemDesc{.loop = false, .burst = 3});
    // A single entry makes type 0 the only valid explosion; type 1 below is past the end and is
    // expected to log a message instead of playing.
    manager->explosion = {scene.CreateObject("Boom")->AddComponent<ParticleSystem>(ParticleSystemDesc{.loop = false, .burst = 3})};
    Frames(1);
    EXPECT_EQ(ParticleManager::instance(), manager);

    manager->PlayRepairParticle({1, 2, 3});
    // One of the two copies made up front is now out.
    EXPECT_EQ(pool->FreeCount(), 1);
    Frames(1);
    bool near = false;
    std::vector<PooledParticleSystem*> bursts;
    // Passing false skips inactive objects, so only the copy that is playing is found.
    fx->GetComponentsInChildren<PooledParticleSystem>(bursts, false);
    ASSERT_EQ(bursts.size(), 1u);
    // One particle within half a unit is enough, since they may have moved during the frame just
    // run. The burst is in world space, so positions compare directly with the requested point.
    for (const Particle& p : bursts[0]->thisParticleSystem->Particles()) near = near || glm::length(p.position - glm::vec3(1, 2, 3)) < 0.5f;
    EXPECT_TRUE(near) << "the burst's particles start where it was asked for";
    // The burst lasts 0.2 s and its particles 0.5 s, about 42 frames at 60 a second, so 120 leaves
    // ample time for the return.
    Frames(120);
    EXPECT_EQ(pool->FreeCount(), 2) << "back in its pool once died down";

    manager->PlayHitParticle({0, 1, 0});
    EXPECT_TRUE(manager->hitParticle->IsPlaying());
    EXPECT_EQ(manager->hitParticle->transform().Position(), glm::vec3(0, 1, 0));
    manager->PlayExpParticle({2, 0, 0}, 0);
    EXPECT_TRUE(manager->explosion[0]->IsPlaying());
    manager->PlayExpParticle({2, 0, 0}, 1);
    EXPECT_TRUE(logs.AnyContaining("no explosion burst of type 1"));
}

} // namespace
