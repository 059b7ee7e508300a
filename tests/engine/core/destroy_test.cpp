// Destruction at the end of the frame and at once, and tree changes while the runtime walks.
#include "engine/runtime_fixture.h"

#include "engine/core/timed_destroy.h"

using namespace engine;

TEST_F(RuntimeTest, DestroyKeepsTheObjectReachableUntilTheEndOfTheFrame) {
    GameObject* victim = nullptr;
    Probe* killer = nullptr;
    scene.Load([&](Scene& s) {
        killer = AddProbe(s.CreateObject("killer"), "killer");
        victim = s.CreateObject("victim");
        AddProbe(victim, "victim");
        AddProbe(s.CreateObject("child", &victim->transform()), "child");
    });
    Frames(1);
    // The killer was built first and so updates first. The victim still has its own update and
    // late update ahead of it in this frame, and must get both.
    killer->onUpdate = [&](Probe&) { scene.Destroy(victim); };
    bool reachableAtDraw = false;
    // Drawing comes after the late updates and before the queued destroys, the last point at which
    // the victim must still be found whole.
    loop.draw = [&] {
        GameObject* found = scene.Find("victim/child");
        reachableAtDraw = found && found->GetComponent<Probe>() && victim->GetComponent<Probe>()->name() == "victim";
    };
    steps.clear();
    Frames(1);
    EXPECT_TRUE(reachableAtDraw);
    // The queued destroy runs last. The parent's component is told before the child's, and each
    // gets OnDisable directly before its own OnDestroy.
    EXPECT_EQ(steps, (StepLog{"killer.OnUpdate", "victim.OnUpdate", "child.OnUpdate", "killer.OnLateUpdate",
                              "victim.OnLateUpdate", "child.OnLateUpdate", "victim.OnDisable", "victim.OnDestroy",
                              "child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_EQ(scene.ComponentCount(), 1u);
}

TEST_F(RuntimeTest, DestroyImmediateRemovesTheSubtreeAtOnce) {
    GameObject* parent = scene.CreateObject("parent");
    AddProbe(parent, "parent");
    AddProbe(scene.CreateObject("child", &parent->transform()), "child");
    steps.clear();
    // No frame is run in this test: the callbacks and the removal have to be complete when the
    // call returns.
    scene.DestroyImmediate(parent);
    EXPECT_EQ(steps, (StepLog{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(scene.Find("parent"), nullptr);
    EXPECT_EQ(scene.ComponentCount(), 0u);
}

// Parent and child queued in one frame, in either order, or one of them twice: each is destroyed once.
class QueuedTogetherTest : public RuntimeTest, public ::testing::WithParamInterface<std::vector<int>> {};

// The parameter lists indexes into order: 0 is the parent, 1 the child, 2 the grandchild. {1, 2,
// 0, 1} queues the child, the grandchild, the parent and the child again, and must still give
// three OnDestroy steps, one for each component.
TEST_P(QueuedTogetherTest, EachObjectIsDestroyedOnce) {
    GameObject* parent = scene.CreateObject("parent");
    AddProbe(parent, "parent");
    GameObject* child = scene.CreateObject("child", &parent->transform());
    AddProbe(child, "child");
    GameObject* grandchild = scene.CreateObject("grandchild", &child->transform());
    AddProbe(grandchild, "grandchild");
    GameObject* order[] = {parent, child, grandchild};
    for (int i : GetParam()) scene.Destroy(order[i]);
    Frames(1);
    EXPECT_EQ(Only("OnDestroy").size(), 3u);
    EXPECT_EQ(scene.Roots().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Orders, QueuedTogetherTest,
                         ::testing::Values(std::vector<int>{0, 1}, std::vector<int>{1, 0}, std::vector<int>{2, 0, 1},
                                           std::vector<int>{0, 0, 2}, std::vector<int>{1, 2, 0, 1}));

TEST_F(RuntimeTest, DestroyQueuedDuringOnDestroyHappensInTheSamePass) {
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    // b is queued while the pass that destroys a is already running. The pass has to go on until
    // nothing is queued, since only one frame follows.
    AddProbe(a, "a")->onDestroy = [&](Probe&) { scene.Destroy(b); };
    AddProbe(b, "b");
    scene.Destroy(a);
    Frames(1);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(RuntimeTest, DestroyImmediateOfALaterComponentDuringUpdateSkipsIt) {
    GameObject* later = nullptr;
    scene.Load([&](Scene& s) {
        AddProbe(s.CreateObject("first"), "first")->onUpdate = [&](Probe&) {
            // The pointer is cleared below after the first use, because the second frame runs this
            // callback again and the object is gone by then.
            if (later) scene.DestroyImmediate(later);
            later = nullptr;
        };
        later = s.CreateObject("later");
        AddProbe(later, "later");
    });
    Frames(2);
    // The object is removed in the middle of the update pass, before its turn, so the pass must
    // not reach it although it was there when the pass began.
    EXPECT_EQ(Only("OnUpdate"), (StepLog{"first.OnUpdate", "first.OnUpdate"}));
}

TEST_F(RuntimeTest, DestroyImmediateOfItselfDuringUpdateIsSafe) {
    scene.Load([&](Scene& s) {
        // The callback is a member of the probe it destroys, so the probe has to stay in memory
        // until the callback has returned.
        AddProbe(s.CreateObject("self"), "self")->onUpdate = [&](Probe& p) { scene.DestroyImmediate(&p.gameObject()); };
        AddProbe(s.CreateObject("next"), "next");
    });
    Frames(2);
    // The component after the removed one must not lose its turn in the same frame.
    EXPECT_EQ(Only("OnUpdate"), (StepLog{"self.OnUpdate", "next.OnUpdate", "next.OnUpdate"}));
}

TEST_F(RuntimeTest, ObjectDestroyedAtOnceDuringALoadIsNeverCreated) {
    // The first creation step removes an object whose components still wait for theirs.
    scene.Load([&](Scene& s) {
        // Looks the object up by name when it runs. By then the build function has finished, so
        // "doomed" exists although it was added after this line.
        AddProbe(s.CreateObject("first"), "first")->onCreate = [&](Probe&) { scene.DestroyImmediate(scene.Find("doomed")); };
        AddProbe(s.CreateObject("doomed"), "doomed");
        AddProbe(s.CreateObject("last"), "last");
    });
    Frames(1);
    EXPECT_EQ(Only("OnCreate"), (StepLog{"first.OnCreate", "last.OnCreate"}));
    EXPECT_EQ(Only("OnStart"), (StepLog{"first.OnStart", "last.OnStart"}));
    EXPECT_TRUE(Only("OnDestroy").empty()) << "a component never created is not told of its end";
}

TEST_F(RuntimeTest, ObjectDestroyedAtOnceInItsOwnCreationStepIsSafe) {
    // The first component removes its object between its own creation step and that of the second,
    // so "b" must not be created afterwards.
    Template tmpl{"shortLived", [&](GameObject& o) {
                      AddProbe(&o, "a")->onCreate = [&](Probe& p) { scene.DestroyImmediate(&p.gameObject()); };
                      AddProbe(&o, "b");
                  }};
    scene.Instantiate(tmpl);
    Frames(1);
    EXPECT_EQ(Only("OnCreate"), StepLog{"a.OnCreate"});
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(RuntimeTest, ReloadRebuildsTheSceneAtTheEndOfTheFrame) {
    int builds = 0;
    scene.Load([&](Scene& s) {
        ++builds;
        AddProbe(s.CreateObject("o"), "o");
    });
    Frames(1);
    GameObject* before = scene.Find("o");
    // Only a request: the old scene stays in place through the whole next frame, drawing included,
    // and is replaced after it.
    scene.RequestReload();
    bool sameAtDraw = false;
    loop.draw = [&] { sameAtDraw = scene.Find("o") == before; };
    Frames(1);
    EXPECT_TRUE(sameAtDraw);
    // One build from Load and one from the reload. The scene runs the same build function again,
    // so whatever it captures has to live that long.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Only("OnDestroy").size(), 1u);
    EXPECT_EQ(scene.ComponentCount(), 1u);
    Frames(1);
    // The new object's start waits for the frame after the reload, which brings the total to two.
    EXPECT_EQ(Only("OnStart").size(), 2u);
}

TEST_F(RuntimeTest, ChildDestroyingItsParentFromOnDestroyIsSafe) {
    GameObject* parent = scene.CreateObject("parent");
    AddProbe(parent, "parent");
    GameObject* child = scene.CreateObject("child", &parent->transform());
    // Asks for the parent's removal while its child is being taken down. Doing it at once would
    // destroy the child a second time, so the request is put off to the end of the frame.
    AddProbe(child, "child")->onDestroy = [&](Probe&) { scene.DestroyImmediate(parent); };
    AddProbe(child, "sibling component");
    scene.DestroyImmediate(child);
    // The second component of the child still gets its OnDestroy, exactly once, despite the nested
    // request.
    EXPECT_EQ(Only("OnDestroy"), (StepLog{"child.OnDestroy", "sibling component.OnDestroy"}));
    EXPECT_EQ(scene.Find("parent/child"), nullptr);
    EXPECT_NE(scene.Find("parent"), nullptr) << "the parent waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(Only("OnDestroy").size(), 3u);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(RuntimeTest, TimedDestroyWaitsItsSecondsEvenWhileInactiveAndDiesWithAnEarlierDestroy) {
    GameObject* timed = scene.CreateObject("timed");
    // The timer starts here and runs on although the object is deactivated in the next line.
    TimedDestroy::After(*timed, 0.5f);
    timed->SetActive(false);
    Frames(29);  // 0.483 s at 60 frames a second
    EXPECT_EQ(scene.Find("timed"), timed);
    // 31 frames are 0.517 s. Checking at 29 and 31 leaves out frame 30, which falls exactly on the
    // half second.
    Frames(2);
    EXPECT_EQ(scene.Find("timed"), nullptr);

    GameObject* early = scene.CreateObject("early");
    TimedDestroy::After(*early, 0.5f);
    scene.DestroyImmediate(early);
    GameObject* later = scene.CreateObject("early");  // same name, not the same object
    // 40 frames are 0.667 s, past the time at which the first object's timer would have run out
    // and might have hit the new object of the same name.
    Frames(40);
    EXPECT_EQ(scene.Find("early"), later) << "the first object's timer went with it";
}
