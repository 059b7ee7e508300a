// The camera rig: jumps take a viewpoint's pose, switch look-at off and end any glide, glides land exactly on
// their target at a frame-rate-independent pace (the turning one faces the point as seen from its
// start), look-at faces the target late in the frame, ReleaseParent restores the first parent,
// and the heart effect rises through the view in 91 physics steps, holds a second and stops.
#include "engine/runtime_fixture.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/input/camera_manager.h"

#include <glm/gtx/norm.hpp>

using namespace engine;
using game::CameraManager;

namespace {

class CameraRigTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        stage = scene.CreateObject("Stage");
        GameObject* o = scene.CreateObject("MainCamera", &stage->transform());
        o->transform().localPosition = {0, 1.7f, -2.6f};
        o->transform().SetEulerAngles({20, 0, 0});
        camera = o->AddComponent<Camera>();
        GameObject* fx = scene.CreateObject("HeartRise", &o->transform());
        hearts = fx->AddComponent<ParticleSystem>(ParticleSystemDesc{.rate = 30, .lifetime = 1.0f, .speed = 0.2f, .worldSpace = true});
        rig = o->AddComponent<CameraManager>();
        rig->heartSystem = hearts;
        runner = AddProbe(scene.CreateObject("GamePlay"), "gpm");
    }
    Transform& Rig() { return rig->transform(); }
    Transform* Viewpoint(glm::vec3 pos, glm::vec3 euler) {
        GameObject* v = scene.CreateObject("View");
        v->transform().localPosition = pos;
        v->transform().SetEulerAngles(euler);
        return &v->transform();
    }
    static float Angle(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

    GameObject* stage = nullptr;
    Camera* camera = nullptr;
    ParticleSystem* hearts = nullptr;
    CameraManager* rig = nullptr;
    Probe* runner = nullptr;
};

TEST_F(CameraRigTest, CreationTakesTheMainCameraAndTheFirstParent) {
    EXPECT_EQ(CameraManager::MainCamera, camera);
    EXPECT_EQ(CameraManager::Instance(), rig);
    GameObject* horse = scene.CreateObject("Horse");
    rig->MoveToTrans(&horse->transform(), true);
    EXPECT_EQ(Rig().Parent(), &horse->transform());
    horse->transform().localPosition = {3, 0, 0};
    EXPECT_NEAR(Rig().Position().x, 3.0f, 1e-5f);  // rides along
    rig->ReleaseParent();
    EXPECT_EQ(Rig().Parent(), &stage->transform());
    EXPECT_NEAR(Rig().Position().x, 3.0f, 1e-5f);  // keeping its world pose
}

TEST_F(CameraRigTest, JumpTakesTheViewpointsPoseAndSwitchesLookAtOff) {
    GameObject* baby = scene.CreateObject("Baby");
    rig->SetLookAt(true, &baby->transform());
    rig->MoveToTrans(Viewpoint({1, 2, 3}, {10, 30, 0}), false);
    EXPECT_FALSE(rig->isLookAtEnabled);
    Frames(2);  // look-at stays off
    EXPECT_NEAR(glm::distance(Rig().Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_LT(Angle(Rig().Rotation(), EulerToQuat({10, 30, 0})), 0.01f);
    EXPECT_EQ(Rig().Parent(), &stage->transform());
}

TEST_F(CameraRigTest, LookAtFacesTheTargetLateInTheFrameAndOffKeepsTheOldTarget) {
    GameObject* a = scene.CreateObject("A");
    a->transform().localPosition = {2, 0.7f, 1.5f};
    rig->SetLookAt(true, &a->transform());
    const glm::vec3 offset = a->transform().Position() - Rig().Position();
    EXPECT_EQ(rig->lookAtOffset, offset);
    runner->onUpdate = [&](Probe&) { a->transform().localPosition.x = -2.0f; };  // moved during the frame
    Frames(1);
    const glm::vec3 aim = glm::vec3(-2, 0.7f, 1.5f) + glm::vec3(0, -0.5f * offset.y, 0);
    EXPECT_LT(glm::degrees(std::acos(std::clamp(glm::dot(Rig().Forward(), glm::normalize(aim - Rig().Position())), -1.0f, 1.0f))), 0.05f);
    runner->onUpdate = nullptr;

    GameObject* b = scene.CreateObject("B");
    rig->SetLookAt(false, &b->transform());
    EXPECT_EQ(rig->lookAtTrans.get(), a);
    EXPECT_EQ(rig->lookAtOffset, offset);
    rig->SetLookAt(true, &b->transform());
    EXPECT_EQ(rig->lookAtTrans.get(), b);
    scene.DestroyImmediate(b);
    Frames(1);  // a target that is gone is not followed
    EXPECT_EQ(rig->lookAtTrans.get(), nullptr);
}

TEST_F(CameraRigTest, GlideWithinReachLandsAtOnceWithoutTurning) {
    const glm::quat before = Rig().Rotation();
    const glm::vec3 target = Rig().Position() + glm::vec3(0.1f, 0, 0);  // 0.01 squared
    rig->StartRoutine(rig->SmoothTurnCamera(target, glm::vec3(10, 0, 0)));
    EXPECT_EQ(Rig().Position(), target);
    EXPECT_EQ(Rig().Rotation(), before);
}

TEST_F(CameraRigTest, GlideAndTurnLandsExactlyAndTurnsTowardThePointSeenFromTheStart) {
    const glm::vec3 start = Rig().Position();
    const glm::vec3 baby{0.95f, 0.7f, 1.55f};
    const glm::vec3 target = start + 0.6f * (baby - start);
    const glm::vec3 look = baby + glm::vec3(0, 1, 0);
    const glm::quat facing = LookRotation(look - start);
    rig->StartRoutine(rig->SmoothTurnCamera(target, look));
    int frames = 0;
    while (Rig().Position() != target && frames < 600) { Frames(1); ++frames; }
    ASSERT_EQ(Rig().Position(), target);
    // 3 units a second, landing one step after coming within reach.
    const float seconds = glm::distance(start, target) / CameraManager::kGlideSpeed;
    EXPECT_NEAR(frames, seconds * 60.0f, 4.0f);
    EXPECT_LT(Angle(Rig().Rotation(), facing), 1.0f);  // turned nearly all the way ...
    const glm::quat landed = Rig().Rotation();
    Frames(5);
    EXPECT_EQ(Rig().Rotation(), landed);  // ... and left where the last step put it
}

TEST_F(CameraRigTest, AJumpEndsEveryGlideUnderWay) {
    // A baby tapped and its care picked at once: the mini-game's jump must hold, not be dragged
    // back toward the baby for the rest of the glide.
    const glm::vec3 start = Rig().Position();
    rig->StartRoutine(rig->SmoothTurnCamera(start + glm::vec3(0, 0, 20)));
    rig->StartRoutine(rig->SmoothTurnCamera(start + glm::vec3(20, 0, 0), glm::vec3(30, 0, 0)));
    Frames(10);
    Transform* game = Viewpoint({-40, 5, 7}, {15, 90, 0});
    rig->MoveToTrans(game, false);
    Frames(600);
    EXPECT_EQ(Rig().Position(), game->Position());
    EXPECT_LT(Angle(Rig().Rotation(), game->Rotation()), 0.01f);
    // A glide begun after the jump runs as usual.
    rig->StartRoutine(rig->SmoothTurnCamera(game->Position() + glm::vec3(0, 0, 1)));
    Frames(60);
    EXPECT_EQ(Rig().Position(), game->Position() + glm::vec3(0, 0, 1));
}

TEST_F(CameraRigTest, GlidePaceDoesNotDependOnTheFrameRate) {
    const glm::vec3 target = Rig().Position() + glm::vec3(0, 0, 3);
    rig->StartRoutine(rig->SmoothTurnCamera(target));
    Frames(15, 30);  // half a second at 30 frames per second
    const float at30 = glm::distance(Rig().Position(), target);
    rig->MoveToTrans(Viewpoint({0, 1.7f, -2.6f}, {20, 0, 0}), false);
    Frames(40, 30);  // the first glide runs out and lands
    rig->MoveToTrans(Viewpoint({0, 1.7f, -2.6f}, {20, 0, 0}), false);
    rig->StartRoutine(rig->SmoothTurnCamera(target));
    Frames(30, 60);
    // Within one step: the first step, taken at once, uses the frame time of the frame it starts in.
    EXPECT_NEAR(glm::distance(Rig().Position(), target), at30, 0.11f);
    EXPECT_NEAR(at30, 1.5f, 0.11f);
}

TEST_F(CameraRigTest, HeartsRiseThroughTheViewIn91PhysicsStepsThenStop) {
    runner->StartRoutine(rig->ShowHeartLerp());
    EXPECT_EQ(rig->heartEffects, 1);
    EXPECT_TRUE(hearts->IsPlaying());
    EXPECT_NEAR(hearts->transform().localPosition.y, -1.95f, 1e-5f);  // from -2, its first step taken at once
    int steps = 0;
    float lastMeanY = -1.0f, meanYRises = 0;
    int framesWithHeartsInView = 0;
    while (hearts->transform().localPosition.y < CameraManager::kHeartTop) {
        Frames(1);
        steps = int(std::lround((hearts->transform().localPosition.y + 2.0f) / CameraManager::kHeartStep));
        int inView = 0;
        float sumY = 0;
        for (const Particle& p : hearts->Particles()) {
            const glm::vec3 v = camera->WorldToViewportPoint(glm::vec3(hearts->SimulationToWorld() * glm::vec4(p.position, 1)));
            if (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) { ++inView; sumY += v.y; }
        }
        if (inView > 0) {
            ++framesWithHeartsInView;
            if (sumY / float(inView) > lastMeanY) ++meanYRises;
            lastMeanY = sumY / float(inView);
        }
    }
    EXPECT_EQ(steps, 91);
    EXPECT_NEAR(hearts->transform().localPosition.y, 2.55f, 1e-3f);
    EXPECT_GT(framesWithHeartsInView, 40) << "the hearts are on screen for most of the rise";
    EXPECT_GT(meanYRises, 0.7f * float(framesWithHeartsInView)) << "and they move up it";
    Frames(55);
    EXPECT_TRUE(hearts->IsEmitting()) << "held for a second at the top";
    Frames(10);
    EXPECT_FALSE(hearts->IsEmitting());
}

TEST_F(CameraRigTest, HeartEffectEndsQuietlyWhenTheRigGoesAway) {
    runner->StartRoutine(rig->ShowHeartLerp());
    Frames(3);
    scene.DestroyImmediate(&rig->gameObject());
    Frames(200);  // the routine lives on the game play manager and must not touch the dead rig
    EXPECT_EQ(CameraManager::MainCamera, nullptr);
}

} // namespace
