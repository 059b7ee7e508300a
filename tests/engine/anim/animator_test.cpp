// The animation state machine: integer and trigger parameters take their transitions as they are
// set (a one-frame pulse is seen, even by an animator made that frame), a trigger is consumed by exactly one transition, one-shot
// states return on their exit time, layers mix by weight, and no change of state or weight ever
// makes a part jump between two frames.
#include "engine/anim/animator.h"
#include "engine/runtime_fixture.h"

#include <cmath>

using namespace engine;

namespace {

// A test figure: one "Arm" joint that each state swings to its own angle about z, and a "Head"
// that the additive layer nods.
std::shared_ptr<AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>();
    const int arm = c->AddPart("Arm");
    const int head = c->AddPart("Head");
    c->AddPart("Tail");  // a part this figure lacks
    c->AddInteger("Pose", -1);
    c->AddTrigger("Wave");
    c->AddTrigger("Nod");
    auto hold = [arm](float degrees) { return [=](const AnimContext&, Pose& p) { p.Turn(arm, {0, 0, degrees}); }; };
    const int base = c->AddLayer("Base");
    const int rest = c->AddState(base, {.name = "Rest"});
    const int sit = c->AddState(base, {.name = "Sit", .pose = hold(90)});
    const int floor = c->AddState(base, {.name = "Floor", .pose = hold(-90)});
    const int wave = c->AddState(base, {.name = "Wave", .pose = hold(45), .length = 0.5f, .loop = false});
    c->AddTransition(base, {.to = sit, .conditions = {IntEquals("Pose", 0)}});
    c->AddTransition(base, {.to = floor, .conditions = {IntEquals("Pose", 1)}});
    c->AddTransition(base, {.from = sit, .to = wave, .conditions = {Triggered("Wave")}});
    c->AddTransition(base, {.from = wave, .to = sit, .exitTime = 1.0f});
    (void)rest;
    const int gestures = c->AddLayer("Gestures", LayerBlend::Additive, 1.0f);
    c->AddState(gestures, {.name = "None"});
    const int nod = c->AddState(gestures, {.name = "Nod", .pose = [head](const AnimContext&, Pose& p) { p.Move(head, {0, -1, 0}); }});
    c->AddTransition(gestures, {.to = nod, .conditions = {Triggered("Nod")}});
    return c;
}

class AnimatorTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        figure = scene.CreateObject("Figure");
        GameObject* body = scene.CreateObject("Body", &figure->transform());
        arm = &scene.CreateObject("Arm", &body->transform())->transform();  // found below a child
        head = &scene.CreateObject("Head", &figure->transform())->transform();
        head->localPosition = {0, 2, 0};
        anim = figure->AddComponent<Animator>();
        anim->SetController(MakeController());
    }
    float ArmAngle() const { return QuatToEuler(arm->localRotation).z; }
    // Sets the integer for the rest of this frame and puts it back at the end of the frame.
    void Pulse(const char* name, int value) {
        auto* driver = figure->AddComponent<Probe>(&steps, "driver");
        driver->StartRoutine([](Animator* a, const char* n, int v) -> Routine {
            a->SetInteger(n, v);
            co_await EndOfFrame{};
            a->SetInteger(n, -1);
        }(anim, name, value));
    }
    GameObject* figure = nullptr;
    Transform* arm = nullptr;
    Transform* head = nullptr;
    Animator* anim = nullptr;
};

float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

TEST_F(AnimatorTest, IntegerPulseOfOneFrameTakesItsTransition) {
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Rest");
    Pulse("Pose", 0);
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Sit");
    EXPECT_EQ(anim->GetInteger("Pose"), -1);
    Frames(30);
    EXPECT_NEAR(Wrap(ArmAngle()), 90.0f, 0.01f);
    Pulse("Pose", 1);
    Frames(30);
    EXPECT_EQ(anim->CurrentStateName(), "Floor");
    EXPECT_NEAR(Wrap(ArmAngle()), -90.0f, 0.01f);
}

TEST_F(AnimatorTest, TwoValuesInOneStepOnlyTheLastCounts) {
    anim->SetInteger("Pose", 0);
    anim->SetInteger("Pose", 1);
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Floor");
    const auto asked = anim->RequestsFor("Pose");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].value, 0);
    EXPECT_EQ(asked[1].value, 1);
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransitionAndTheOneShotReturns) {
    anim->Play("Sit");
    Frames(20);
    anim->SetTrigger("Wave");
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Wave");
    EXPECT_FALSE(anim->GetTrigger("Wave"));
    Frames(30);  // past the half-second wave: back to sitting, and no second wave
    EXPECT_EQ(anim->CurrentStateName(), "Sit");
    Frames(30);
    EXPECT_EQ(anim->CurrentStateName(), "Sit");
}

TEST_F(AnimatorTest, TriggerWithNoTransitionYetWaitsUntilOneCanUseIt) {
    anim->SetTrigger("Wave");  // resting: only sitting can wave
    Frames(5);
    EXPECT_EQ(anim->CurrentStateName(), "Rest");
    EXPECT_TRUE(anim->GetTrigger("Wave"));
    Pulse("Pose", 0);  // sits at once; the waiting wave is taken in the same late step
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Wave");
    EXPECT_FALSE(anim->GetTrigger("Wave"));
}

TEST_F(AnimatorTest, AnAnimatorMadeMidFrameStillSeesAOneFramePulse) {
    // A figure made during a frame's updates steps only from the next frame; the pulse is put
    // back at the end of this one, and must not be lost.
    Animator* late = nullptr;
    auto* maker = AddProbe(scene.CreateObject("Maker"), "maker");
    maker->onUpdate = [&](Probe& p) {
        if (late) return;
        GameObject* o = scene.CreateObject("Late");
        scene.CreateObject("Arm", &o->transform());
        late = o->AddComponent<Animator>();
        late->SetController(MakeController());
        p.StartRoutine([](Animator* a) -> Routine {
            a->SetInteger("Pose", 1);
            co_await EndOfFrame{};
            a->SetInteger("Pose", -1);
        }(late));
    };
    Frames(2);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->CurrentStateName(), "Floor");
    EXPECT_NEAR(Wrap(QuatToEuler(late->PartTransform(0)->localRotation).z), -90.0f, 0.01f) << "shown at once: its first pose";
}

TEST_F(AnimatorTest, AdditiveLayerCountsByItsWeightWhichGlides) {
    anim->SetTrigger("Nod");
    Frames(30);
    EXPECT_EQ(anim->CurrentStateName(1), "Nod");
    EXPECT_NEAR(head->localPosition.y, 1.0f, 1e-4f);  // rest 2, nodded 1 lower
    anim->SetLayerWeight(1, 0.0f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.0f);
    float previous = head->localPosition.y;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_LT(head->localPosition.y - previous, 0.2f) << "frame " << i;
        previous = head->localPosition.y;
    }
    EXPECT_NEAR(head->localPosition.y, 2.0f, 1e-4f);
    anim->SetLayerWeight(1, 0.5f);
    Frames(30);
    EXPECT_NEAR(head->localPosition.y, 1.5f, 1e-4f);
    anim->SetLayerWeight(0, 0.0f);  // the base layer always counts fully
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(0), 1.0f);
}

TEST_F(AnimatorTest, NoJumpOrTransitionMakesAPartSnap) {
    Frames(1);
    // Far apart poses, changed every few frames and mid-glide: the arm always moves a bounded
    // step (a 180 degree swing over the shortest glide is at most about 38 degrees a frame).
    const struct { int frames; const char* play; } script[] = {{10, "Sit"}, {3, "Floor"}, {2, "Sit"}, {12, "Floor"}, {1, "Rest"}, {20, "Sit"}};
    float previous = ArmAngle();
    for (const auto& s : script) {
        anim->Play(s.play);
        EXPECT_EQ(anim->CurrentStateName(), s.play);  // the state changes at once ...
        EXPECT_TRUE(anim->IsInTransition());          // ... the pose glides
        for (int i = 0; i < s.frames; ++i) {
            Frames(1);
            const float step = std::abs(Wrap(ArmAngle() - previous));
            EXPECT_LT(step, 40.0f) << "into " << s.play << ", frame " << i;
            previous = ArmAngle();
        }
    }
    Frames(20);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_NEAR(Wrap(ArmAngle()), 90.0f, 0.01f);
}

TEST_F(AnimatorTest, FirstPoseIsShownAsItIs) {
    anim->Play("Sit");
    Frames(1);
    EXPECT_NEAR(Wrap(ArmAngle()), 90.0f, 0.01f);  // nothing was on screen to glide from
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
    anim->SetInteger("Nope", 3);
    anim->SetTrigger("Nope");
    anim->Play("Nowhere");
    Frames(2);
    EXPECT_EQ(logs.Count("animation: Figure has no parameter \"Nope\""), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "animation: Figure has no state \"Nowhere\" in layer 0"));
    EXPECT_EQ(anim->CurrentStateName(), "Rest");
    EXPECT_EQ(anim->PartTransform(2), nullptr);  // "Tail" is not on this figure
}

TEST(AnimatorControllerTest, ConditionOnAnUnknownOrMistypedParameterNeverFires) {
    LogCapture logs;
    Log::SetEchoToStderr(false);
    AnimatorController c;
    c.AddInteger("Pose");
    c.AddTrigger("Go");
    const int layer = c.AddLayer("Base");
    c.AddState(layer, {.name = "A"});
    c.AddTransition(layer, {.to = 0, .conditions = {IntEquals("Missing", 0)}});
    c.AddTransition(layer, {.to = 0, .conditions = {IntEquals("Go", 1)}});
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(logs.AnyContaining("unknown parameter \"Missing\""));
    EXPECT_TRUE(logs.AnyContaining("\"Go\" is tested as the wrong kind"));
    EXPECT_EQ(c.Layers()[0].transitions[0].params[0], -1);
    EXPECT_EQ(c.Layers()[0].transitions[1].params[0], -1);
}

} // namespace
