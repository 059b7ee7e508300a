// Delayed calls by name: when they fire, cancelling, and their lifetime.
#include "engine/runtime_fixture.h"

using namespace engine;

// Gives each test one object with one probe that owns the calls. What fires goes into a list of
// its own, apart from the lifecycle steps the probes log.
class DelayedCallTest : public RuntimeTest {
protected:
    void SetUp() override {
        // The override hides the base version, so it has to be called by hand, and first, before
        // the scene is used.
        RuntimeTest::SetUp();
        object = scene.CreateObject("o");
        owner = AddProbe(object, "o");
    }
    // Schedules a call that records the frame it fires in.
    void Later(const std::string& name, float seconds) {
        // The name is captured by value because the call fires long after the reference has ended.
        // The frame number is read when the call fires, not when it is scheduled.
        owner->CallLater(name, seconds, [this, name] { fired.push_back(name + "@" + std::to_string(Time::FrameCount())); });
    }
    GameObject* object = nullptr;
    Probe* owner = nullptr;
    StepLog fired;
};

struct DueCase {
    float seconds;
    int fps;
    int frame;  // scheduled at time zero, fires in this frame
};

// Adds a parameter to the ordinary fixture, so the table test and the plain tests share Later and
// its log.
class DelayedCallDueTest : public DelayedCallTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DelayedCallDueTest, FiresAtItsTimeAndNotBefore) {
    const DueCase c = GetParam();
    Later("Call", c.seconds);
    // Stops one frame short of the due one. For calls due in frame 1 this asks for zero frames and
    // checks the state straight after scheduling.
    Frames(c.frame - 1, c.fps);
    EXPECT_TRUE(fired.empty()) << "fired early";
    EXPECT_TRUE(owner->IsCallPending("Call"));
    Frames(1, c.fps);
    EXPECT_EQ(fired, StepLog{"Call@" + std::to_string(c.frame)});
    EXPECT_FALSE(owner->IsCallPending("Call"));
    // Thirty more frames show that a call fires once and doesn't repeat.
    Frames(30, c.fps);
    EXPECT_EQ(fired.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Times, DelayedCallDueTest,
                         ::testing::Values(DueCase{0.1f, 60, 6}, DueCase{2.5f, 60, 150}, DueCase{0.0f, 60, 1},
                                           DueCase{1.0f / 60.0f, 60, 1}, DueCase{0.02f, 50, 1}, DueCase{0.3f, 30, 9},
                                           DueCase{10.0f, 60, 600}, DueCase{0.7f, 10, 7}));

TEST_F(DelayedCallTest, CancelCallDropsOnlyThatName) {
    Later("A", 0.05f);
    Later("B", 0.05f);
    // A second call of the same name stands beside the first instead of replacing it, and
    // CancelCall has to drop both.
    Later("A", 0.1f);
    owner->CancelCall("A");
    EXPECT_FALSE(owner->IsCallPending("A"));
    EXPECT_TRUE(owner->IsCallPending("B"));
    Frames(10);
    EXPECT_EQ(fired, StepLog{"B@3"});
}

TEST_F(DelayedCallTest, CancelCallsDropsEveryCallOfTheComponent) {
    Probe* other = AddProbe(scene.CreateObject("other"), "other");
    // The same name on another component: names belong to their component, so cancelling on owner
    // must leave this one pending.
    other->CallLater("A", 0.05f, [this] { fired.push_back("other"); });
    Later("A", 0.05f);
    Later("B", 0.05f);
    owner->CancelCalls();
    EXPECT_FALSE(owner->IsCallPending("A") || owner->IsCallPending("B"));
    EXPECT_TRUE(other->IsCallPending("A"));
    Frames(10);
    EXPECT_EQ(fired, StepLog{"other"});
}

TEST_F(DelayedCallTest, CallsDueInOneFrameFireInDueOrder) {
    Later("late", 0.05f);
    Later("early", 0.04f);
    Later("tie", 0.04f);
    Frames(3);
    // 0.04 s is 2.4 frames and 0.05 s is 3, so all three are due in frame 3. They fire by due
    // time, not by order of scheduling; equal times keep the order in which they were scheduled.
    EXPECT_EQ(fired, (StepLog{"early@3", "tie@3", "late@3"}));
}

TEST_F(DelayedCallTest, KeepRunningWhileTheObjectIsInactive) {
    Later("Call", 0.1f);
    // Deactivating hides the object but doesn't stop or delay its calls.
    object->SetActive(false);
    Frames(6);
    EXPECT_EQ(fired, StepLog{"Call@6"});
}

TEST_F(DelayedCallTest, DieWithTheirComponent) {
    Later("Call", 0.1f);
    scene.Destroy(object);
    Frames(10);
    EXPECT_TRUE(fired.empty());
}

TEST_F(DelayedCallTest, ACallCanScheduleItselfAgain) {
    int calls = 0;
    // The function captures itself and the counter by reference, so all its calls have to fire
    // before this test returns.
    std::function<void()> tick = [&] {
        ++calls;
        fired.push_back("tick@" + std::to_string(Time::FrameCount()));
        if (calls < 3) owner->CallLater("Tick", 0.0f, tick);  // zero delay: next pass, not this one
        EXPECT_TRUE(calls >= 3 || owner->IsCallPending("Tick"));
    };
    owner->CallLater("Tick", 0.05f, tick);
    Frames(10);
    EXPECT_EQ(fired, (StepLog{"tick@3", "tick@4", "tick@5"}));
}

TEST_F(DelayedCallTest, ACallCancellingALaterOneInTheSameFrameStopsIt) {
    // Both calls are due within the first frame of 0.0167 s. Cancelling must therefore also reach
    // a call that is already due in the running pass. The first call logs nothing, so an empty
    // list means the second didn't run.
    owner->CallLater("first", 0.01f, [this] { owner->CancelCall("second"); });
    Later("second", 0.015f);
    Frames(5);
    EXPECT_TRUE(fired.empty());
}
