// engine::Event: listener order, changes to the list during a raise, dead listeners.
#include "engine/runtime_fixture.h"

#include "engine/core/event.h"

using namespace engine;

namespace {

class Listener : public Probe {
public:
    using Probe::Probe;
    void OnRaised(int value) { Note("got" + std::to_string(value)); }
};

} // namespace

TEST_F(RuntimeTest, ListenersAddedAtCreationComeBeforeThoseAddedAtStart) {
    Event<int> broker;
    scene.Load([&](Scene& s) {
        // "early" is built first but listens from its start; "late" listens from its creation.
        auto* early = s.CreateObject("early")->AddComponent<Listener>(&steps, "early");
        early->onStart = [&](Probe& p) { broker.Add(static_cast<Listener*>(&p), &Listener::OnRaised); };
        auto* late = s.CreateObject("late")->AddComponent<Listener>(&steps, "late");
        late->onCreate = [&](Probe& p) { broker.Add(static_cast<Listener*>(&p), &Listener::OnRaised); };
    });
    Frames(1);
    steps.clear();
    broker.Raise(7);
    EXPECT_EQ(steps, (StepLog{"late.got7", "early.got7"}));
}

TEST_F(RuntimeTest, RaiseUsesTheListAsItStoodWhenItBegan) {
    Event<int> e;
    StepLog calls;
    const int a = 0, b = 0, c = 0, d = 0;
    e.Add(&a, [&](int) {
        calls.push_back("a");
        e.Add(&d, [&](int) { calls.push_back("d"); });  // added mid-raise: heard from the next raise on
        e.RemoveAll(&a);                               // removing itself skips nobody
    });
    e.Add(&b, [&](int) {
        calls.push_back("b");
        e.RemoveAll(&c);  // removed mid-raise: still called in this raise, which had it on its list
    });
    e.Add(&c, [&](int) { calls.push_back("c"); });

    e.Raise(1);
    EXPECT_EQ(calls, (StepLog{"a", "b", "c"}));
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (StepLog{"b", "d"}));
    EXPECT_EQ(e.ListenerCount(), 2u);
}

TEST_F(RuntimeTest, RemoveTakesOffOneMethodOfOneOwner) {
    Event<int> e;
    GameObject* o = scene.CreateObject("o");
    auto* x = o->AddComponent<Listener>(&steps, "x");
    auto* y = o->AddComponent<Listener>(&steps, "y");
    e.Add(x, &Listener::OnRaised);
    e.Add(y, &Listener::OnRaised);
    e.Remove(x, &Listener::OnRaised);
    steps.clear();
    e.Raise(3);
    EXPECT_EQ(steps, StepLog{"y.got3"});
}

TEST_F(RuntimeTest, ListenersOfDestroyedComponentsAreNotCalled) {
    Event<int> e;
    GameObject* gone = scene.CreateObject("gone");
    GameObject* dying = scene.CreateObject("dying");
    GameObject* stays = scene.CreateObject("stays");
    auto* first = stays->AddComponent<Listener>(&steps, "first");
    e.Add(first, &Listener::OnRaised);
    e.Add(&dying, [&](int) { scene.DestroyImmediate(dying); });  // kills the next listener mid-raise
    e.Add(dying->AddComponent<Listener>(&steps, "dying"), &Listener::OnRaised);
    e.Add(gone->AddComponent<Listener>(&steps, "gone"), &Listener::OnRaised);
    Probe* goneToo = gone->AddComponent<Probe>(&steps, "goneToo");
    e.Add(goneToo, [goneToo](int) { goneToo->Note("got4"); });  // a function owned by a component dies with it
    e.Add(stays->AddComponent<Listener>(&steps, "last"), &Listener::OnRaised);
    scene.DestroyImmediate(gone);
    steps.clear();

    e.Raise(4);
    EXPECT_EQ(Only("got4"), (StepLog{"first.got4", "last.got4"}));
    EXPECT_EQ(e.ListenerCount(), 3u);  // first, the free listener, last
}
