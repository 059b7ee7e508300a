// Tweens on the game clock: progress, completion, dead targets, and changes from callbacks.
#include "engine/runtime_fixture.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

// Runs tweens through the frame loop and checks when they write values, call back and stop being
// counted. The fixture adds a system that passes each frame's delta time to Tweens::Update, so
// tweens here advance only while Frames runs. Each test starts tweens, steps a chosen number of
// frames (60 to a second), then reads the target, the callback result or Tweens::Count().
class TweenTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        loop.systems.push_back([] { Tweens::Update(Time::DeltaTime()); });
        group = scene.CreateObject("panel")->AddComponent<CanvasGroup>();
    }
    CanvasGroup* group = nullptr;
};

TEST_F(TweenTest, FadeReachesItsValueAndCallsBackOnce) {
    int done = 0;
    Tweens::Fade(group, 0.0f, 0.5f, [&] { ++done; });
    Frames(15);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_EQ(done, 0);
    Frames(15);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(done, 1);
    Frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, MoveAnchoredAndDeadTargets) {
    auto* rt = scene.CreateObject("box")->AddComponent<RectTransform>();
    int done = 0;
    Tweens::MoveAnchored(rt, {60, -30}, 1.0f, [&] { ++done; });
    Frames(30);
    EXPECT_NEAR(rt->anchoredPosition.x, 30.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, -15.0f, 1e-3f);
    // The target dies halfway. The 60 frames that follow outlast the 30 still due, so a tween that
    // lived on would have called back by then.
    scene.DestroyImmediate(&rt->gameObject());
    Frames(60);
    EXPECT_EQ(done, 0) << "a tween whose target died is dropped without calling back";
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartKillOrClearTweens) {
    CanvasGroup* other = scene.CreateObject("other")->AddComponent<CanvasGroup>();
    int chained = 0;
    // The second fade is started from inside the first one's callback, on the same group. Each
    // takes about 6 frames, so 20 cover both.
    Tweens::Fade(group, 0.0f, 0.1f, [&] { Tweens::Fade(group, 1.0f, 0.1f, [&] { ++chained; }); });
    Frames(20);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(group->alpha, 1.0f);

    bool otherDone = false;
    // KillAll runs from a callback at about frame 6, while the other fade still has half of its 12
    // frames to go.
    Tweens::Fade(group, 0.5f, 0.1f, [] { Tweens::KillAll(); });
    Tweens::Fade(other, 0.0f, 0.2f, [&] { otherDone = true; });
    Frames(20);
    EXPECT_FALSE(otherDone);
    EXPECT_EQ(Tweens::Count(), 0u);
}
