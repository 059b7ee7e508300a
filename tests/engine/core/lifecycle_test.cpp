// Creation, start and update steps of components, and the order of one frame.
#include "engine/runtime_fixture.h"

#include "engine/core/routine.h"

using namespace engine;

namespace {

// Waits once in the given way and then logs its text. The text is taken by value because the
// coroutine is resumed after the caller's arguments are gone; a reference would dangle. The log is
// a pointer and must outlive the wait.
Routine NoteAfter(StepLog* log, std::string text, WaitKind kind) {
    switch (kind) {
    case WaitKind::NextFrame: co_await NextFrame{}; break;
    // Zero seconds still means a wait: it is over at the routines' turn in the next frame, not at
    // once.
    case WaitKind::Seconds: co_await Seconds{0.0f}; break;
    case WaitKind::EndOfFrame: co_await EndOfFrame{}; break;
    case WaitKind::PhysicsStep: co_await PhysicsStep{}; break;
    case WaitKind::None: break;
    }
    log->push_back(text);
}

// Has no end of its own. It logs after each wait, so every entry stands for one physics step that
// has passed.
Routine NoteEveryPhysicsStep(StepLog* log) {
    while (true) {
        co_await PhysicsStep{};
        log->push_back("routine.physics");
    }
}

} // namespace

TEST_F(RuntimeTest, SceneLoadRunsEveryCreationStepBeforeAnyStart) {
    bool sawLaterSibling = false;
    scene.Load([&](Scene& s) {
        GameObject* a = s.CreateObject("a");
        Probe* pa = AddProbe(a, "a");
        // The creation step of "a" already sees what the build adds after it.
        pa->onCreate = [&](Probe&) { sawLaterSibling = scene.Find("a/b") && scene.Find("a/b")->GetComponent<Probe>(); };
        AddProbe(s.CreateObject("b", &a->transform()), "b");
        // Inside a Load even Instantiate holds its creation steps back until the build function
        // has returned, unlike an Instantiate in a running scene.
        s.Instantiate(Template{"c", [&](GameObject& o) { AddProbe(&o, "c"); }});
        EXPECT_TRUE(steps.empty()) << "no step runs while the scene is being built, templates included";
    });
    EXPECT_TRUE(sawLaterSibling);
    // Load itself runs the creation steps but no starts; those belong to the next frame.
    EXPECT_EQ(Only("OnStart").size(), 0u);

    Frames(1);
    // OnCreate and OnEnable come in pairs, component by component. Start, update and late update
    // are each a full pass over all components before the next pass begins.
    EXPECT_EQ(steps, (StepLog{"a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable", "c.OnCreate", "c.OnEnable",
                              "a.OnStart", "b.OnStart", "c.OnStart", "a.OnUpdate", "b.OnUpdate", "c.OnUpdate",
                              "a.OnLateUpdate", "b.OnLateUpdate", "c.OnLateUpdate"}));
}

TEST_F(RuntimeTest, InstantiateRunsTheTemplatesCreationStepsAtOnce) {
    scene.Load([&](Scene& s) { AddProbe(s.CreateObject("spawner"), "spawner"); });
    Frames(1);
    Probe* spawner = scene.Find("spawner")->GetComponent<Probe>();

    bool partnerSeen = false;
    Template tmpl{"baby", [&](GameObject& o) {
                      Probe* first = AddProbe(&o, "first");
                      // A count of two means that the template's build function had finished
                      // before the first creation step ran.
                      first->onCreate = [&](Probe& p) { partnerSeen = p.gameObject().Components().size() == 2; };
                      AddProbe(&o, "second");
                  }};
    spawner->onUpdate = [&](Probe&) {
        // The spawner's own OnUpdate entry is logged before this callback runs, so it is cleared
        // here to leave just the steps of the new object.
        steps.clear();
        scene.Instantiate(tmpl);
        EXPECT_EQ(steps, (StepLog{"first.OnCreate", "first.OnEnable", "second.OnCreate", "second.OnEnable"}));
        steps.clear();
    };
    Frames(1);
    // Without this the next frame would instantiate the template again and add steps to the ones
    // checked.
    spawner->onUpdate = nullptr;
    EXPECT_TRUE(partnerSeen);
    EXPECT_EQ(steps, StepLog{"spawner.OnLateUpdate"}) << "made during the update pass: starts next frame";
    steps.clear();
    Frames(1);
    EXPECT_EQ(Only("OnStart"), (StepLog{"first.OnStart", "second.OnStart"}));
    EXPECT_EQ(Only("OnUpdate"), (StepLog{"spawner.OnUpdate", "first.OnUpdate", "second.OnUpdate"}));
}

TEST_F(RuntimeTest, StartRunsOnceBeforeTheFirstUpdate) {
    scene.Load([&](Scene& s) { AddProbe(s.CreateObject("a"), "a"); });
    Frames(5);
    EXPECT_EQ(Only("OnStart").size(), 1u);
    EXPECT_EQ(Only("OnUpdate").size(), 5u);
    // Both searches find the first entry of their kind, so this compares the single start with the
    // earliest update.
    EXPECT_LT(std::find(steps.begin(), steps.end(), "a.OnStart"), std::find(steps.begin(), steps.end(), "a.OnUpdate"));
}

TEST_F(RuntimeTest, InactiveObjectStartsWhenActivated) {
    GameObject* parent = nullptr;
    scene.Load([&](Scene& s) {
        parent = s.CreateObject("parent");
        // Only the parent is switched off. The child's own flag is untouched, and it counts as
        // inactive through its parent.
        parent->SetActive(false);
        AddProbe(s.CreateObject("child", &parent->transform()), "child");
    });
    Frames(3);
    EXPECT_EQ(steps, StepLog{"child.OnCreate"}) << "an inactive object is created but not enabled, started or updated";

    parent->SetActive(true);
    // OnEnable runs inside SetActive, before any frame. The start and the first update wait for
    // the frame.
    EXPECT_EQ(steps.back(), "child.OnEnable");
    Frames(1);
    EXPECT_EQ(Only("OnStart").size(), 1u);
    EXPECT_EQ(Only("OnUpdate").size(), 1u);

    parent->SetActive(false);
    Frames(2);
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(Only("OnStart").size(), 1u) << "start runs once, however often the object is shown";
    // One update from each of the two shown frames; the two hidden frames add none.
    EXPECT_EQ(Only("OnUpdate").size(), 2u);
    EXPECT_EQ(Only("OnDisable").size(), 1u);
    EXPECT_EQ(Only("OnEnable").size(), 2u);
}

TEST_F(RuntimeTest, DeactivatedBeforeItsFirstFrameStartsOnlyWhenShownAgain) {
    GameObject* o = nullptr;
    scene.Load([&](Scene& s) {
        o = s.CreateObject("o");
        AddProbe(o, "o");
    });
    o->SetActive(false);  // queued for its start, then hidden
    Frames(2);
    EXPECT_TRUE(Only("OnStart").empty());
    o->SetActive(true);
    // Hiding and showing again before the frame may queue the component for its start more than
    // once, and it must still start a single time.
    o->SetActive(false);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(Only("OnStart").size(), 1u);
}

TEST_F(RuntimeTest, DisabledComponentIsNotStartedOrUpdated) {
    Probe* p = nullptr;
    scene.Load([&](Scene& s) { p = AddProbe(s.CreateObject("o"), "o"); });
    // Switches off the component and not its object; the effect on start and update is the same,
    // and both come in the first frame after it is switched on.
    p->SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(Only("OnStart").empty());
    EXPECT_TRUE(Only("OnUpdate").empty());
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Only("OnStart").size(), 1u);
    EXPECT_EQ(Only("OnUpdate").size(), 1u);
}

TEST_F(RuntimeTest, OneFrameRunsItsStepsInOrder) {
    GameObject* victim = nullptr;
    scene.Load([&](Scene& s) {
        GameObject* o = s.CreateObject("p");
        Probe* p = AddProbe(o, "p");
        // Physics steps are left out of the log unless asked for, which is why "v" has no such
        // entry in the expected list.
        p->logPhysics = true;
        p->onCreate = [&](Probe& self) {
            // Waits registered before the first frame: each is due in frame 1.
            self.StartRoutine(NoteAfter(&steps, "routine.physics", WaitKind::PhysicsStep));
            self.StartRoutine(NoteAfter(&steps, "routine.nextFrame", WaitKind::NextFrame));
            self.StartRoutine(NoteAfter(&steps, "routine.seconds", WaitKind::Seconds));
            self.StartRoutine(NoteAfter(&steps, "routine.endOfFrame", WaitKind::EndOfFrame));
            self.CallLater("Later", 0.0f, [&] { steps.push_back("call.Later"); });
        };
        // The press is injected before the frame, and input has to be taken in before the starts
        // for this to see it.
        p->onStart = [&](Probe&) { steps.push_back(Input::PointerPressed() ? "start.sawInput" : "start.noInput"); };
        // Queued in the late update, so the removal has to show up after drawing and after the
        // end-of-frame routine.
        p->onLateUpdate = [&](Probe&) { scene.Destroy(victim); };
        victim = s.CreateObject("victim");
        Probe* v = AddProbe(victim, "v");
        v->onDestroy = [&](Probe&) { steps.push_back("v.destroyed"); };
    });
    // Systems run between physics and the updates, observers between the late updates and drawing.
    loop.systems.push_back([&] { steps.push_back("system"); });
    loop.observers.push_back([&] { steps.push_back("observer"); });
    loop.draw = [&] { steps.push_back(scene.Find("victim") ? "draw.victimThere" : "draw.victimGone"); };
    Input::InjectPointerDown({10, 10});
    // Drops the creation steps logged by Load; only the entries of the single frame are compared.
    steps.clear();

    loop.RunFrame(0.02, 0.02);  // exactly one physics step
    // One row for each stage of the frame. Within the third stage after the systems, the routines
    // resume before the delayed call, although all of them are due.
    const StepLog expected{
        "p.OnStart", "start.sawInput", "v.OnStart",
        "p.OnPhysicsStep", "routine.physics",
        "system",
        "p.OnUpdate", "v.OnUpdate",
        "routine.nextFrame", "routine.seconds", "call.Later",
        "p.OnLateUpdate", "v.OnLateUpdate",
        "observer", "draw.victimThere", "routine.endOfFrame",
        "v.OnDisable", "v.OnDestroy", "v.destroyed"};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(scene.Find("victim"), nullptr);
}

TEST_F(RuntimeTest, EachPhysicsStepIsFollowedByItsRoutines) {
    scene.Load([&](Scene& s) {
        Probe* p = AddProbe(s.CreateObject("p"), "p");
        p->logPhysics = true;
        p->onCreate = [&](Probe& self) { self.StartRoutine(NoteEveryPhysicsStep(&steps)); };
    });
    // One step of 0.02 s gets the component started and the routine going, so that the frame
    // measured next holds nothing else.
    loop.RunFrame(0.02, 0.0);
    steps.clear();
    // 0.04 s makes two physics steps in one frame. The routine must resume after each of them, not
    // twice after the second.
    loop.RunFrame(0.04, 0.0);
    EXPECT_EQ(Only("physics"), (StepLog{"routine.physics", "routine.physics"}));
    // The component's update and late update run once in the frame too. They are removed so that
    // only the alternation of steps and routines remains.
    steps.erase(std::remove(steps.begin(), steps.end(), "p.OnUpdate"), steps.end());
    steps.erase(std::remove(steps.begin(), steps.end(), "p.OnLateUpdate"), steps.end());
    EXPECT_EQ(steps, (StepLog{"p.OnPhysicsStep", "routine.physics", "p.OnPhysicsStep", "routine.physics"}));
}

// A frame rate, a number of frames to run, and the physics steps expected in that time: frames /
// fps * 50, so 6 frames at 60 give 5.
struct PhysicsRate {
    int fps;
    int frames;
    int steps;
};

class PhysicsRateTest : public RuntimeTest, public ::testing::WithParamInterface<PhysicsRate> {};

TEST_P(PhysicsRateTest, FixedStepsOfTwoHundredthsOfASecond) {
    const PhysicsRate rate = GetParam();
    Probe* p = nullptr;
    scene.Load([&](Scene& s) { p = AddProbe(s.CreateObject("p"), "p"); });
    std::vector<int> perFrame;
    for (int i = 0; i < rate.frames; ++i) {
        // The counter goes up whether or not physics is logged, so the difference is the number of
        // steps made in this one frame.
        const int before = p->physicsSteps;
        Frames(1, rate.fps);
        perFrame.push_back(p->physicsSteps - before);
    }
    EXPECT_EQ(p->physicsSteps, rate.steps);
    // A frame of 0.0167 s is shorter than a step of 0.02 s, so some frames have no step and the
    // remainder is carried over. Six frames are 0.1 s, exactly five steps, and every group of six
    // has to come out even.
    if (rate.fps == 60) {
        // Five steps in every six frames, never two in one frame.
        for (int i = 0; i + 6 <= rate.frames; i += 6)
            EXPECT_EQ(perFrame[size_t(i)] + perFrame[size_t(i + 1)] + perFrame[size_t(i + 2)] + perFrame[size_t(i + 3)] +
                          perFrame[size_t(i + 4)] + perFrame[size_t(i + 5)],
                      5)
                << "frames " << i + 1 << ".." << i + 6;
        EXPECT_EQ(*std::max_element(perFrame.begin(), perFrame.end()), 1);
    }
}

// The 3600 frames are a whole minute, in which a small rounding error per frame would add up to a
// lost or extra step. At 10 frames a second each frame has to catch up five steps.
INSTANTIATE_TEST_SUITE_P(Rates, PhysicsRateTest,
                         ::testing::Values(PhysicsRate{60, 60, 50}, PhysicsRate{60, 6, 5}, PhysicsRate{60, 3600, 3000},
                                           PhysicsRate{30, 30, 50}, PhysicsRate{50, 50, 50}, PhysicsRate{120, 120, 50},
                                           PhysicsRate{10, 10, 50}),
                         [](const auto& info) {
                             // A test name may hold only letters, digits and underscores, and must
                             // be unique, so no two rows can share both rate and frame count.
                             return std::to_string(info.param.fps) + "fps_" + std::to_string(info.param.frames) + "frames";
                         });

TEST_F(RuntimeTest, DestroyingAnotherComponentDuringStartsDoesNotSkipTheRest) {
    // "hidden" waits for its start while "a" starts; a's start removes "hidden" at once.
    GameObject* hidden = nullptr;
    scene.Load([&](Scene& s) {
        hidden = s.CreateObject("hidden");
        AddProbe(hidden, "hidden");
        // Built and then deactivated, so it stands before "a" among the components waiting for
        // their start. Removing it while "a" starts must not shift "b" out of the pass.
        hidden->SetActive(false);
        Probe* a = AddProbe(s.CreateObject("a"), "a");
        a->onStart = [&](Probe&) { scene.DestroyImmediate(hidden); };
        AddProbe(s.CreateObject("b"), "b");
    });
    Frames(1);
    EXPECT_EQ(Only("OnStart"), (StepLog{"a.OnStart", "b.OnStart"}));
    EXPECT_EQ(Only("OnUpdate"), (StepLog{"a.OnUpdate", "b.OnUpdate"}));
}

TEST_F(RuntimeTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Probe* host = nullptr;
    scene.Load([&](Scene& s) { host = AddProbe(s.CreateObject("host"), "host"); });
    Frames(1);
    host->onUpdate = [&](Probe& self) {
        AddProbe(&self.gameObject(), "late");
        self.onUpdate = nullptr;
    };
    steps.clear();
    Frames(1);
    // The new component is created and enabled at once, in the middle of the host's update. It
    // gets neither an update nor a late update in this frame, as it hasn't started.
    EXPECT_EQ(steps, (StepLog{"host.OnUpdate", "late.OnCreate", "late.OnEnable", "host.OnLateUpdate"}));
    steps.clear();
    Frames(1);
    // The start comes ahead of every update of the frame, including that of the host, which has
    // been running for longer.
    EXPECT_EQ(steps, (StepLog{"late.OnStart", "host.OnUpdate", "late.OnUpdate", "host.OnLateUpdate", "late.OnLateUpdate"}));
}

TEST_F(RuntimeTest, PauseAndQuitReachActiveComponentsThenTheLifecycleHook) {
    scene.Load([&](Scene& s) {
        AddProbe(s.CreateObject("shown"), "shown");
        GameObject* hidden = s.CreateObject("hidden");
        hidden->SetActive(false);
        AddProbe(hidden, "hidden");
    });
    Frames(1);
    // The hook is static and captures this fixture, so it has to be cleared below, or a later test
    // would call into a destroyed object.
    Scene::SetLifecycleHook([&] { steps.push_back("hook"); });
    steps.clear();
    scene.BroadcastPause(true);
    scene.BroadcastPause(false);  // resuming needs nothing made durable
    scene.BroadcastQuit();
    Scene::SetLifecycleHook({});
    // The hook runs after the components have been told, once for the pause and once for the quit,
    // but not for the resume. The component on the hidden object hears of none of them.
    EXPECT_EQ(steps, (StepLog{"shown.OnPause", "hook", "shown.OnResume", "shown.OnQuit", "hook"}));
}

namespace {
// A step overridden by a base class between the component and Component still counts.
class Ticker : public Component {
public:
    void OnUpdate() override { ++ticks; }
    int ticks = 0;
};
// Overrides nothing itself; its update comes entirely from Ticker.
class QuietTicker : public Ticker {};
class LateOnly : public Component {
public:
    void OnLateUpdate() override {}
};
class Plain : public Component {};
} // namespace

// The result is a bit mask with one bit for each overridden step: 2 for OnUpdate, 4 for
// OnLateUpdate, 7 for a class with three steps. QuietTicker must give the same 2 as its base, or
// its inherited update would be left out of the walk.
static_assert(detail::StepsOverriddenBy<Plain>() == 0u);
static_assert(detail::StepsOverriddenBy<Ticker>() == 2u);
static_assert(detail::StepsOverriddenBy<QuietTicker>() == 2u);
static_assert(detail::StepsOverriddenBy<LateOnly>() == 4u);
static_assert(detail::StepsOverriddenBy<Probe>() == 7u);

TEST_F(RuntimeTest, StepInheritedFromABaseClassIsWalkedBesideComponentsThatSkipIt) {
    QuietTicker* ticker = nullptr;
    scene.Load([&](Scene& s) {
        GameObject* o = s.CreateObject("o");
        // Components without an update stand before and after the ticker on the same object.
        // Leaving them out of the pass must not cost the ticker or the probe a turn: each gets
        // three in three frames.
        o->AddComponent<Plain>();
        ticker = o->AddComponent<QuietTicker>();
        o->AddComponent<LateOnly>();
        AddProbe(o, "p");
    });
    Frames(3);
    EXPECT_EQ(ticker->ticks, 3);
    EXPECT_EQ(Only("OnUpdate"), (StepLog{"p.OnUpdate", "p.OnUpdate", "p.OnUpdate"}));
}
