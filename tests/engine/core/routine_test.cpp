// Routines: synchronous start, the four waits, nesting, stopping, and their lifetime.
#include "engine/runtime_fixture.h"

#include "engine/core/routine.h"

using namespace engine;

namespace {

// Counts the routine frames alive: a frame holding one is freed when the counter drops.
struct FrameGuard {
    // The count rises when the routine's body first runs, not when its coroutine object is made.
    // Copying is deleted because a copied guard would lower the counter twice for one rise.
    explicit FrameGuard(int* alive) : alive_(alive) { ++*alive_; }
    ~FrameGuard() { --*alive_; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    int* alive_;
};

// The frame number is part of each entry, as in "before@1", so comparing the log checks both the
// order of steps and the frame each one ran in.
void Mark(StepLog* log, const std::string& what) { log->push_back(what + "@" + std::to_string(Time::FrameCount())); }

// A kind outside 0 to 4 matches no case and waits for nothing, so both marks would then carry the
// starting frame.
Routine WaitOnce(StepLog* log, int kind) {
    Mark(log, "before");
    switch (kind) {
    case 0: co_await NextFrame{}; break;
    case 1: co_await Seconds{0.5f}; break;
    case 2: co_await EndOfFrame{}; break;
    case 3: co_await PhysicsStep{}; break;
    case 4: co_await Seconds{0.0f}; break;
    }
    Mark(log, "after");
}

Routine Inner(StepLog* log, int* alive) {
    FrameGuard guard(alive);
    Mark(log, "inner.begin");
    co_await NextFrame{};
    Mark(log, "inner.end");
}

// The co_return is what makes this function a coroutine; it finishes without ever suspending,
// which is the case Outer needs between its two waiting calls.
Routine InnerWithoutWait(StepLog* log) {
    Mark(log, "quick");
    co_return;
}

// Covers an awaited routine that suspends, one that ends at once, and another await straight after
// it. The outer guard stays alive across all three, so while an Inner waits the counter stands at
// 2.
Routine Outer(StepLog* log, int* alive) {
    FrameGuard guard(alive);
    Mark(log, "outer.begin");
    co_await Inner(log, alive);
    Mark(log, "outer.middle");
    co_await InnerWithoutWait(log);
    co_await Inner(log, alive);
    Mark(log, "outer.end");
}

// The name is taken by value so that it is copied into the coroutine frame; a reference to the
// caller's temporary string would dangle after the first wait. The loop has no exit, so the
// routine ends only by being stopped or by its object going inactive or away.
Routine Ticker(StepLog* log, std::string name, int* alive) {
    FrameGuard guard(alive);
    while (true) {
        // Waiting comes before marking, so the frame that starts a ticker logs nothing: started in
        // frame 1, its first entry is "@2".
        co_await NextFrame{};
        Mark(log, name);
    }
}

// The id is passed by pointer because StartRoutine returns it only after the body has reached its
// first wait. It is read after that wait, when the caller has stored it, and the caller's variable
// must live until then.
Routine StopsItself(StepLog* log, Component* self, RoutineId* id, int* alive) {
    FrameGuard guard(alive);
    co_await NextFrame{};
    self->StopRoutine(*id);
    Mark(log, "after stop");  // runs on to its next wait
    co_await NextFrame{};
    Mark(log, "never");
}

Routine StopsAll(StepLog* log, Component* self, int* alive) {
    FrameGuard guard(alive);
    co_await NextFrame{};
    self->StopAllRoutines();
    co_await NextFrame{};
    Mark(log, "never");
}

// The object and its components are gone after DestroyImmediate, so the rest of the body touches
// only the log, which the test fixture owns.
Routine DestroysItsObject(StepLog* log, Scene* scene, GameObject* object, int* alive) {
    FrameGuard guard(alive);
    co_await NextFrame{};
    scene->DestroyImmediate(object);
    Mark(log, "destroyed own object");
    co_await NextFrame{};
    Mark(log, "never");
}

// Starts another routine from the destructor of one of its locals: runs when the frame is freed.
struct StartsOnTheWayOut {
    Component* self;
    StepLog* log;
    int* alive;
    // The check keeps a frame that is freed under an inactive object from starting a successor.
    // The component must still be alive at this point, since the destructor reads it.
    ~StartsOnTheWayOut() {
        if (self->gameObject().ActiveInHierarchy()) self->StartRoutine(Ticker(log, "successor", alive));
    }
};

// The local is built before the first wait, so it exists once StartRoutine returns, and stopping
// the routine runs its destructor. This frame holds no FrameGuard and is not counted in alive.
Routine WithParting(StepLog* log, Component* self, int* alive) {
    StartsOnTheWayOut parting{self, log, alive};
    while (true) co_await NextFrame{};
}

} // namespace

class RoutineTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        object = scene.CreateObject("o");
        owner = object->AddComponent<Probe>(&lifecycle, "o");  // steps holds only what routines note
        // Running one frame here puts the tests at frame 1: routines they start log "@1" first,
        // and a NextFrame wait resumes in "@2".
        Frames(1);
    }
    GameObject* object = nullptr;
    Probe* owner = nullptr;
    int alive = 0;
};

// No frame is run between the start and the check, so the first mark can only come from inside
// StartRoutine itself.
TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    owner->StartRoutine(WaitOnce(&steps, 0));
    EXPECT_EQ(steps, StepLog{"before@1"});
}

// One row: the kind handed to WaitOnce and the frames its two marks must carry. Half a second at
// 60 fps is 30 frames, so a start in frame 1 resumes in 31 and a start before the first frame
// resumes in 30.
struct WaitCase {
    const char* name;
    int kind;
    int startFrame;  // the frame whose update starts the routine (0: before the first frame)
    int resumeFrame;
};

// Built on RuntimeTest rather than RoutineTest, whose SetUp already runs a frame and would rule
// out starting at frame 0.
class RoutineWaitTest : public RuntimeTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheExpectedFrame) {
    const WaitCase c = GetParam();
    Probe* p = AddProbe(scene.CreateObject("o"), "o");
    if (c.startFrame == 0) {
        p->StartRoutine(WaitOnce(&steps, c.kind));
    } else {
        // Starting from the update callback places the start inside a running frame. That matters
        // for EndOfFrame, which must resume later in the same frame 5. The equality test lets it
        // start only once.
        p->onUpdate = [&](Probe& self) {
            if (Time::FrameCount() == c.startFrame) self.StartRoutine(WaitOnce(&steps, c.kind));
        };
    }
    // Long enough for the latest expected resume, in frame 31.
    Frames(40);
    // The probe writes its own lifecycle entries to the same log; only those made by Mark contain
    // '@', so the others are dropped before comparing.
    StepLog marks;
    for (const auto& s : steps)
        if (s.find('@') != std::string::npos) marks.push_back(s);
    EXPECT_EQ(marks, (StepLog{"before@" + std::to_string(c.startFrame), "after@" + std::to_string(c.resumeFrame)}));
}

// At 60 fps, physics steps fall in frames 2, 3, 4, 5, 6, 8, ... (none in frame 1 or 7).
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"NextFrame", 0, 3, 4}, WaitCase{"NextFrameBeforeFirst", 0, 0, 1},
                                           WaitCase{"HalfSecond", 1, 1, 31}, WaitCase{"HalfSecondBeforeFirst", 1, 0, 30},
                                           WaitCase{"ZeroSeconds", 4, 2, 3}, WaitCase{"EndOfFrame", 2, 5, 5},
                                           WaitCase{"PhysicsStepFromFrame1", 3, 1, 2},
                                           WaitCase{"PhysicsStepFromFrame6", 3, 6, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, AwaitingARoutineRunsItNested) {
    owner->StartRoutine(Outer(&steps, &alive));
    // Outer and the Inner it awaits have both run up to a wait before StartRoutine returns.
    EXPECT_EQ(alive, 2);
    Frames(3);
    // A finished inner routine hands control back in the same frame. In frame 2 the first Inner
    // ends, Outer goes on, the quick routine runs through and the second Inner begins, all without
    // another frame passing.
    EXPECT_EQ(steps, (StepLog{"outer.begin@1", "inner.begin@1", "inner.end@2", "outer.middle@2", "quick@2",
                              "inner.begin@2", "inner.end@3", "outer.end@3"}));
    EXPECT_EQ(alive, 0) << "finished frames are freed";
}

TEST_F(RoutineTest, StopAllRoutinesStopsAndFreesThem) {
    owner->StartRoutine(Ticker(&steps, "a", &alive));
    owner->StartRoutine(Ticker(&steps, "b", &alive));
    Frames(2);
    owner->StopAllRoutines();
    // Checked before any further frame runs, so the frames must be freed by the stop itself. The
    // two frames after it show that no ticker resumes.
    EXPECT_EQ(alive, 0);
    Frames(2);
    EXPECT_EQ(steps, (StepLog{"a@2", "b@2", "a@3", "b@3"}));
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    const RoutineId a = owner->StartRoutine(Ticker(&steps, "a", &alive));
    owner->StartRoutine(Ticker(&steps, "b", &alive));
    // Stopped before its first wait is over, so "a" never logs; the count of 1 below is the frame
    // of "b".
    owner->StopRoutine(a);
    Frames(1);
    EXPECT_EQ(steps, StepLog{"b@2"});
    EXPECT_EQ(alive, 1);
}

TEST_F(RoutineTest, StoppingItselfFromInsideIsSafe) {
    // Taking the address of id in its own initializer is allowed because only the pointer is
    // stored now; the value is read in frame 2. StopsAll starts second, so StopsItself has already
    // been stopped when it runs.
    RoutineId id = owner->StartRoutine(StopsItself(&steps, owner, &id, &alive));
    owner->StartRoutine(StopsAll(&steps, owner, &alive));
    // Two frames reach the stops and the third would log "never" if a stopped routine were still
    // resumed.
    Frames(3);
    EXPECT_EQ(steps, StepLog{"after stop@2"});
    EXPECT_EQ(alive, 0);
}

// A running coroutine's frame cannot be freed under it, so it goes on to its next wait after its
// object dies. The member pointers object and owner dangle after these frames, which is why the
// checks use only the logs and the counter.
TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectIsSafe) {
    owner->StartRoutine(DestroysItsObject(&steps, &scene, object, &alive));
    Frames(3);
    EXPECT_EQ(lifecycle.back(), "o.OnDestroy");
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "never@3"), 0);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
    owner->StartRoutine(Ticker(&steps, "t", &alive));
    Frames(1);
    object->SetActive(false);
    EXPECT_EQ(alive, 0);
    Frames(1);
    // Turning the object on again must not revive the old ticker: the single entry counted below
    // is "t@2", from before the deactivation.
    object->SetActive(true);
    Frames(2);
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const std::string& s) { return s.rfind("t@", 0) == 0; }), 1);

    object->SetActive(false);
    // The refused start returns an id that tests as false, and the counter staying at 0 shows that
    // no frame is left behind.
    EXPECT_FALSE(owner->StartRoutine(Ticker(&steps, "u", &alive))) << "an inactive object runs no routine";
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, DestroyingTheObjectFreesItsRoutines) {
    owner->StartRoutine(Outer(&steps, &alive));
    owner->StartRoutine(Ticker(&steps, "t", &alive));
    // Outer, the Inner it is waiting on and the ticker hold one guard each, so freeing the object
    // must free the nested frame too.
    EXPECT_EQ(alive, 3);
    scene.Destroy(object);
    EXPECT_EQ(alive, 3) << "the object lives to the end of the frame";
    Frames(1);
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, RoutineStartedFromARoutineRunsAtOnce) {
    // A function cannot be defined inside another, so a static member of a local struct holds this
    // coroutine; all it needs comes in as parameters, which live in its frame.
    struct Starter {
        static Routine Run(StepLog* log, Component* self, int* alive) {
            Mark(log, "starter");
            self->StartRoutine(Ticker(log, "child", alive));
            Mark(log, "starter again");
            co_await NextFrame{};
            Mark(log, "starter resumed");
        }
    };
    owner->StartRoutine(Starter::Run(&steps, owner, &alive));
    Frames(1);
    // The child starts in the middle of the starter's body but resumes after it in frame 2. It has
    // no "@1" entry because a ticker waits before its first mark.
    EXPECT_EQ(steps, (StepLog{"starter@1", "starter again@1", "starter resumed@2", "child@2"}));
}

TEST_F(RoutineTest, AFrameFreedWhileStoppingMayStartAnotherRoutine) {
    // 64 routines in all (a power of two, so full on libstdc++): the successor moves the list.
    for (int i = 0; i < 63; ++i) owner->StartRoutine(Ticker(&steps, "filler", &alive));
    const RoutineId parting = owner->StartRoutine(WithParting(&steps, owner, &alive));
    // Freeing this frame calls StartRoutine on the same component while StopRoutine is still at
    // work, so the stop must not rely on references into the routine list across the free.
    owner->StopRoutine(parting);
    Frames(1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "successor@2"), 1);
    // The 63 fillers and the successor hold 64 guards, and all of them must be gone after this
    // call.
    owner->StopAllRoutines();
    EXPECT_EQ(alive, 0);
}
