// The pool family: the take and release orders (the last released is lent first, releasing all
// goes newest first and tells only those out), the messages to an instance and its active
// children, the warning when a pool runs dry, parenting, the registry by name, the typed pools
// (characters, UI elements), the particle burst that hands itself back, and the random group.
#include "engine/runtime_fixture.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/pools/game_object_pool.h"
#include "game/world/npc_pool.h"
#include "game/pools/pooled_particle_system.h"
#include "game/pools/traffic_pool.h"
#include "game/world/target_time_ui_pool.h"
#include "game/world/npc_object.h"

#include <map>
#include <set>

using namespace engine;
using namespace game;

namespace {

// Writes "<object>.<message>" for every pool message it hears.
class Ear : public Component, public PoolReceiver {
public:
    explicit Ear(StepLog* log) : log_(log) {}
    // The tests expect this message at the making of an initial instance and again when that
    // instance is lent, so "create" in the log means "made or taken". An instance grown for a take
    // on a dry pool hears it once for both: the empty-pool script expects a single "c0". The pool
    // passed in is kept so that a test can check who sent the message.
    void OnPoolCreate(GameObjectPool* pool) override { Hear("create"); lastPool = pool; }
    void OnPoolRelease(GameObjectPool*) override { Hear("release"); }
    GameObjectPool* lastPool = nullptr;
    // Static, so that one list collects from all instances in the order they heard, where a list
    // in each Ear would lose the order between them. It outlives a test for the same reason, and a
    // test that reads it has to clear it first.
    static inline std::vector<std::pair<Transform*, char>> trail;  // which instance heard what

private:
    void Hear(const char* what) {
        log_->push_back(gameObject().Name() + "." + what);
        // Only the root is named "Puff", so an instance adds one entry per message although
        // "Spark" and "Off" hear it as well. The first letter is enough to tell "create" from
        // "release".
        if (gameObject().Name() == "Puff") trail.emplace_back(&transform(), what[0]);
    }

    StepLog* log_;
};

class PoolTest : public RuntimeTest {
protected:
    // A template "Puff" whose root, child "Spark" and inactive child "Off" hear the messages;
    // a plain component does not.
    Template MakePuff() {
        // The lambda runs once per instance, so each gets its own children and Ears, while all of
        // them write to the fixture's one step log through the captured this.
        return {"Puff", [this](GameObject& o) {
                    o.AddComponent<Ear>(&steps);
                    AddProbe(&o, "plain");
                    scene.CreateObject("Spark", &o.transform())->AddComponent<Ear>(&steps);
                    GameObject* off = scene.CreateObject("Off", &o.transform());
                    off->AddComponent<Ear>(&steps);
                    // Switched off only after its Ear is attached. The creation test relies on
                    // this child to show that messages reach inactive children too.
                    off->SetActive(false);
                }};
    }
    // With a count of 0 the pool starts empty and has to grow at the first take. Instances go
    // under the pool's object unless the caller passes false for the last argument.
    GameObjectPool* MakePool(const std::string& name, int count, bool parent = true) {
        Scene::BuildScope build(scene);  // the scene's values are set before the creation step
        GameObject* o = scene.CreateObject(name + "Pool");
        auto* pool = o->AddComponent<GameObjectPool>();
        pool->_poolName = name;
        pool->_prefab = &puff;
        pool->_initialCount = count;
        pool->_parentInstances = parent;
        return pool;
    }
    // Names each instance as it is first lent: "i0", "i1", ...
    std::string Id(Transform* t) {
        // The label is built from the size before the insertion, so the first transform becomes
        // "i0" and the second "i1". For a transform already in the map try_emplace changes
        // nothing, and a re-lent instance keeps its first name.
        auto [it, added] = ids.try_emplace(t, "i" + std::to_string(ids.size()));
        return it->second;
    }
    // The pools hold a pointer to this template and call it again whenever they grow, so it has to
    // live in the fixture and not in the helper that sets a pool up.
    Template puff = MakePuff();
    std::map<Transform*, std::string> ids;
};

// One row of the order table. Numbers in the strings count from 0, and what also serves as the
// test's name once it has been cleaned up.
struct Script {
    const char* what;
    int initialCount;
    // The index k is a single digit and counts takes, not instances: after "TTR0R1T" the third
    // take is k = 2 even though it lent i1 a second time.
    const char* ops;         // T: take; R<k>: release the k-th taken; A: release all
    const char* lent;        // the instances lent, in order, by first-lent names
    int ranDry;              // warnings
    const char* heard;       // messages after the pool's creation: "c" or "r" and the instance
};

class PoolScripts : public PoolTest, public ::testing::WithParamInterface<Script> {};

TEST_P(PoolScripts, TakeAndReleaseOrder) {
    const Script& s = GetParam();
    GameObjectPool* pool = MakePool("Puff", s.initialCount);
    // Cleared after the pool is made, because the initial instances have each heard a create and a
    // release by then, and earlier tests may have left entries in the static list.
    Ear::trail.clear();
    std::vector<Transform*> taken;
    std::string lent, heard;
    for (const char* op = s.ops; *op; ++op) {
        if (*op == 'T') {
            taken.push_back(pool->GetInstance({1, 2, 3}));
            lent += (lent.empty() ? "" : " ") + Id(taken.back());
        } else if (*op == 'R') {
            // The pre-increment moves from the 'R' to its digit, and the loop's own increment then
            // steps past that digit. For "R1" the digit gives '1' - '0' = 1, the second taken.
            pool->ReleaseInstance(taken[size_t(*++op - '0')]);
        } else if (*op == 'A') {
            pool->ReleaseAllInstances();
        }
    }
    // The 'c' or 'r' is joined to the name without its "i", so a take of i0 reads "c0". An
    // instance that was never lent would get the next unused number here, so a pool that wrongly
    // told its free instances would show up as an extra entry such as "r3".
    for (const auto& [who, what] : Ear::trail) heard += (heard.empty() ? "" : " ") + std::string(1, what) + Id(who).substr(1);
    EXPECT_EQ(lent, s.lent);
    EXPECT_EQ(logs.Count("Puff pool ran out of instances!"), s.ranDry);
    EXPECT_EQ(heard, s.heard);
    // Holds after every script. An instance pushed twice onto the free stack could break it.
    EXPECT_LE(pool->FreeCount(), pool->InstanceCount());
}

// Traced for the last row: i0, i1 and i2 go out and R1 puts i1 back. Releasing all then meets i0,
// passes over i1 because it is free already, and ends with i2, hence "r0 r2" after "r1". As i2
// went back last it is on top, and the final take lends it.
INSTANTIATE_TEST_SUITE_P(Orders, PoolScripts, ::testing::Values(
    Script{"empty pool makes one on the first take", 0, "T", "i0", 1, "c0"},
    Script{"the last released is lent first", 10, "TTR0R1T", "i0 i1 i1", 0, "c0 c1 r0 r1 c1"},
    Script{"release in the other order", 10, "TTR1R0T", "i0 i1 i0", 0, "c0 c1 r1 r0 c0"},
    Script{"dry pool grows and keeps what it made", 1, "TTR1R0TT", "i0 i1 i0 i1", 1, "c0 c1 r1 r0 c0 c1"},
    // The first lent is the last made: releasing all walks the made ones newest first.
    Script{"release all tells only the three out, newest made first", 10, "TTTA", "i0 i1 i2", 0, "c0 c1 c2 r0 r1 r2"},
    Script{"release all skips one already back", 10, "TTTR1AT", "i0 i1 i2 i2", 0, "c0 c1 c2 r1 r0 r2 c2"}),
    [](const auto& info) {
        // GoogleTest wants letters, digits and underscores in a parameter name, so the blanks and
        // commas of the description are replaced. The cast is there because isalnum is undefined
        // for a negative char.
        std::string n = info.param.what;
        for (char& c : n) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(PoolTest, CreationMakesEachInstanceAndReleasesItToTheFreeStack) {
    GameObjectPool* pool = MakePool("Puff", 2);
    EXPECT_EQ(pool->InstanceCount(), 2);
    EXPECT_EQ(pool->FreeCount(), 2);
    // The step log is shared with the plain probe, so only the entries that end in a pool message
    // are compared.
    StepLog heard;
    for (const std::string& m : steps)
        if (m.ends_with(".create") || m.ends_with(".release")) heard.push_back(m);
    // The order is strict: the root hears before its children, and one instance is both created
    // and released before the next is made.
    EXPECT_EQ(heard, (StepLog{"Puff.create", "Spark.create", "Off.create", "Puff.release", "Spark.release", "Off.release",
                              "Puff.create", "Spark.create", "Off.create", "Puff.release", "Spark.release", "Off.release"}))
        << "every child hears, the inactive one too";
    Transform& root = pool->transform();
    ASSERT_EQ(root.ChildCount(), 2);
    for (Transform* child : root.Children()) {
        EXPECT_EQ(child->gameObject().Name(), "Puff");
        EXPECT_FALSE(child->gameObject().ActiveSelf());
    }
}

TEST_F(PoolTest, TakeKeepsThePositionAndParentsOnlyWhenAsked) {
    GameObjectPool* parenting = MakePool("Puff", 1);
    // The pool is moved off the origin so that world and local positions differ. A take at (1, 2,
    // 3) has to end at local (-4, 2, 3), and a pool that wrote the position as local would land at
    // x = 6.
    parenting->transform().localPosition = {5, 0, 0};
    Transform* a = parenting->GetInstance({1, 2, 3});
    EXPECT_EQ(a->Parent(), &parenting->transform());
    EXPECT_NEAR(glm::distance(a->Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_TRUE(a->gameObject().ActiveInHierarchy());
    EXPECT_EQ(a->gameObject().GetComponent<Ear>()->lastPool, parenting);

    GameObjectPool* loose = MakePool("Loose", 1, false);
    Transform* b = loose->GetInstance({4, 0, 0});
    EXPECT_EQ(b->Parent(), nullptr);
    // Without a parent no conversion is involved, so this one is compared exactly and not within a
    // tolerance.
    EXPECT_EQ(b->Position(), glm::vec3(4, 0, 0));
}

TEST_F(PoolTest, RegistryFindsPoolsByNameAndForgetsDestroyedOnes) {
    GameObjectPool* first = MakePool("Burst", 0);
    EXPECT_EQ(GameObjectPool::GetPool("Burst"), first);
    GameObjectPool* second = MakePool("Burst", 0);
    EXPECT_EQ(GameObjectPool::GetPool("Burst"), second) << "a later pool under the same name replaces the entry";
    // The name belongs to the second pool by now. Removing the entry by name alone, without
    // checking whose it is, would make the next lookup fail.
    scene.DestroyImmediate(&first->gameObject());
    EXPECT_EQ(GameObjectPool::GetPool("Burst"), second) << "destroying the replaced pool keeps the entry";
    scene.DestroyImmediate(&second->gameObject());
    EXPECT_EQ(GameObjectPool::GetPool("Burst"), nullptr);
    MakePool("Burst", 0);
    scene.Clear();  // a scene going away takes its pools out of the registry too
    EXPECT_EQ(GameObjectPool::GetPool("Burst"), nullptr);
    // A failed lookup is reported as an error besides returning null.
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "pools: no pool is registered as \"Burst\""));
}

TEST_F(PoolTest, InstanceDestroyedBehindThePoolsBackIsNeverLent) {
    GameObjectPool* pool = MakePool("Puff", 2);
    // Child 1 is the last made and so the one that would be lent first. The pool has to pass over
    // it at the first take, lend the one that is left, and grow at the second take, which is where
    // the single warning comes from.
    scene.DestroyImmediate(&pool->transform().GetChild(1)->gameObject());
    Transform* a = pool->GetInstance({});
    Transform* b = pool->GetInstance({});
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(logs.Count("Puff pool ran out of instances!"), 1);
}

// ---- particle bursts ----

TEST_F(PoolTest, ParticleBurstHandsItselfBackOnceItsParticlesHaveDied) {
    // All five particles start together and live 0.5 s, longer than the 0.2 s the system itself
    // runs. That gap lets the test tell "the system has finished" from "the particles have died".
    Template burst{"Burst", [](GameObject& o) {
                       o.AddComponent<ParticleSystem>(ParticleSystemDesc{.duration = 0.2f, .loop = false, .rate = 0, .burst = 5, .lifetime = 0.5f});
                       o.AddComponent<PooledParticleSystem>();
                   }};
    GameObjectPool* pool = nullptr;
    {
        Scene::BuildScope build(scene);
        pool = scene.CreateObject("BurstPool")->AddComponent<GameObjectPool>();
        pool->_poolName = "Burst";
        pool->_prefab = &burst;
        pool->_initialCount = 2;
    }
    // The instances exist only once the build scope above has closed, so the child can't be
    // fetched any earlier.
    auto* ps = pool->transform().GetChild(1)->gameObject().GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->enabled()) << "a free burst draws nothing";
    Transform* t = pool->GetInstance({0, 1, 0});
    ASSERT_EQ(&ps->transform(), t) << "the last made is lent first";
    EXPECT_TRUE(ps->enabled());
    // The burst is out as soon as the take returns, before any frame has run.
    EXPECT_EQ(ps->ParticleCount(), 5);
    // At 60 frames a second this is 0.33 s: past the duration of 0.2 s but short of the lifetime
    // of 0.5 s, so the instance must still be out. The 30 frames that follow bring it to 0.83 s.
    Frames(20);  // a third of a second: still in flight
    EXPECT_EQ(pool->FreeCount(), 1);
    Frames(30);
    EXPECT_EQ(pool->FreeCount(), 2);
    EXPECT_FALSE(t->gameObject().ActiveSelf());
    EXPECT_FALSE(ps->enabled());
    EXPECT_EQ(ps->ParticleCount(), 0);
    // Time and particle count are back at zero, so the next borrower starts a full burst and not
    // the tail of this one.
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);

    Transform* again = pool->GetInstance({});
    Frames(3);
    again->gameObject().GetComponent<PooledParticleSystem>()->ReleaseParticleEffect();
    EXPECT_EQ(pool->FreeCount(), 2) << "handed back early, while in flight";
}

// ---- the random group ----

TEST_F(PoolTest, TrafficPoolLendsFromEveryChildPoolAndNeverPastTheLast) {
    // A fixed seed makes the draws below the same in each run, so the bounds on the counts can't
    // fail by chance.
    Random::Seed(3);
    GameObject* group = scene.CreateObject("Traffic");
    std::vector<GameObjectPool*> pools;
    {
        Scene::BuildScope build(scene);
        for (const char* name : {"Red", "Blue"}) {
            auto* p = scene.CreateObject(name, &group->transform())->AddComponent<GameObjectPool>();
            p->_poolName = name;
            p->_prefab = &puff;
            p->_initialCount = 0;
            pools.push_back(p);
        }
    }
    auto* traffic = group->AddComponent<TrafficPool>();
    // The group is given no list of pools. After one frame it has to have found them itself, in
    // the order of the children.
    Frames(1);
    ASSERT_EQ(traffic->childPools, pools);
    std::map<Transform*, int> byPool;
    // Nothing is released in between, so each draw makes a new instance, and its parent tells
    // which pool it came from. An even split would be 100 each, and the bound of 60 leaves room
    // for chance while still catching a pool that is rarely picked.
    for (int i = 0; i < 200; ++i) ++byPool[traffic->GetObject({})->Parent()];
    EXPECT_EQ(byPool.size(), 2u);
    EXPECT_GT(byPool[&pools[0]->transform()], 60);
    EXPECT_GT(byPool[&pools[1]->transform()], 60);
    traffic->ResetAll();
    // Both pools began empty and made one instance per take, so the free counts add up to the 200
    // draws only if every instance came back.
    EXPECT_EQ(pools[0]->FreeCount() + pools[1]->FreeCount(), 200);
}

// ---- characters ----

class NpcPoolTest : public PoolTest {
protected:
    NPCPool* MakeNpcPool(int id, int count) {
        Scene::BuildScope build(scene);
        auto* p = scene.CreateObject("Npcs" + std::to_string(id))->AddComponent<NPCPool>();
        p->poolId = id;
        p->_prefab = &kid;
        p->_initialCount = count;
        return p;
    }
    // The capsule's height of 1.2 is the standing value. Later tests compare against it to see
    // whether a character has been changed by sitting down.
    Template kid{"Kid", [](GameObject& o) {
                     o.AddComponent<NpcObject>();
                     o.AddComponent<CapsuleCollider>()->height = 1.2f;
                 }};
};

TEST_F(NpcPoolTest, ManagerServesTheFirstPoolOfAnIdAndNullForAnUnknownOne) {
    NPCPool* a = MakeNpcPool(7, 1);
    NPCPool* b = MakeNpcPool(7, 1);
    auto* manager = scene.CreateObject("NpcManager")->AddComponent<NPCPoolManager>();
    // The two pools with id 7 stand in the order a, b, and the lookup goes by this order. A pool
    // with another id comes first, so returning simply the first entry would fail.
    manager->poolArray = {MakeNpcPool(2, 1), a, b};
    Frames(1);
    EXPECT_EQ(NPCPoolManager::Instance(), manager);
    EXPECT_EQ(manager->GetCharForId(99), nullptr);
    NpcObject* npc = manager->GetCharForId(7);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->thisPool, a);
    EXPECT_EQ(npc->transform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(b->FreeCount(), 1);
}

TEST_F(NpcPoolTest, DryPoolMakesACopyThatHearsOnPoolCreateOnce) {
    NPCPool* pool = MakeNpcPool(1, 1);
    NpcObject* first = pool->GetInstance({});
    NpcObject* second = pool->GetInstance({});
    EXPECT_EQ(first->gameObject().Name(), "Kid");
    EXPECT_EQ(second->gameObject().Name(), "Kid(Clone)");
    EXPECT_EQ(second->thisPool, pool);
    // Pool and collider are both filled in for the grown copy as well. Copying the references of
    // the first character would leave them pointing at the wrong object.
    EXPECT_EQ(second->thisCollider, second->GetComponent<CapsuleCollider>());
    EXPECT_EQ(logs.Count(" pool ran out of instances!"), 1);
    pool->ReleaseAllInstances();
    // The copy made while dry belongs to the pool like the first one and comes back with it.
    EXPECT_EQ(pool->FreeCount(), 2);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
}

TEST_F(NpcPoolTest, ACharacterSitsDownThenPlaysOneFrameIdlesOfItsOwnPosture) {
    NPCPool* pool = MakeNpcPool(1, 1);
    NpcObject* npc = pool->GetInstance({});
    auto controller = std::make_shared<AnimatorController>();
    // -1 stands for "no idle variant", which leaves 0 and up free for the variants themselves.
    for (const char* p : {"SitIdle", "StandIdle"}) controller->AddInteger(p, -1);
    for (const char* p : {"Sit", "Stand"}) controller->AddTrigger(p);
    const int layer = controller->AddLayer("Base");
    for (const char* s : {"Idle", "SitDown", "StandUp"}) controller->AddState(layer, {.name = s});
    auto* anim = npc->gameObject().AddComponent<Animator>();
    anim->SetController(controller);
    npc->OnPoolCreate(pool);  // picks up the animator added after the character was made
    // States are numbered from 0 in the order they were added: "Idle" is 0, "SitDown" 1, "StandUp"
    // 2.
    EXPECT_EQ(npc->SitDownHash, 1);

    GameObject* seat = scene.CreateObject("Seat");
    seat->transform().localPosition = {2, 0, 1};
    npc->InitNPCObject(&seat->transform(), true);
    EXPECT_EQ(npc->transform().Position(), glm::vec3(2, 0, 1));
    Frames(40);  // past the 0.1 to 0.5 s wait and the end of its frame
    EXPECT_EQ(anim->RequestsFor("Sit").size(), 1u);
    EXPECT_EQ(anim->CurrentStateName(), "SitDown");
    EXPECT_GE(anim->StateTime(), 0.5f) << "shown half-way into sitting down";
    // 40 frames are 0.67 s, and at least 0.1 s of that is waiting. Starting at 0.5, the state can
    // have advanced by about 0.57 at most, to 1.07.
    EXPECT_LT(anim->StateTime(), 1.1f);
    Frames(120);
    EXPECT_FLOAT_EQ(npc->thisCollider->height, 1.0f);
    Frames(60 * 12);
    // After the two -1 of the placing: a variant 0..5, put back to -1 at the end of that frame.
    const auto sit = anim->RequestsFor("SitIdle");
    // The five are the -1 from the placing and two complete pairs of a variant and its reset.
    ASSERT_GE(sit.size(), 5u);
    EXPECT_EQ(sit[0].value, -1);
    // Pairs start at index 1, after that first -1. The bound on i + 1 leaves out a variant at the
    // end that has no reset yet.
    for (size_t i = 1; i + 1 < sit.size(); i += 2) {
        EXPECT_GE(sit[i].value, 0);
        EXPECT_LT(sit[i].value, 6);
        EXPECT_EQ(sit[i + 1].value, -1);
        EXPECT_EQ(sit[i + 1].frame, sit[i].frame) << "set back at the end of the same frame";
    }
    for (const AnimRequest& r : anim->RequestsFor("StandIdle")) EXPECT_EQ(r.value, -1) << "a sitting character never stands idle";

    npc->Reset();
    EXPECT_FALSE(npc->gameObject().ActiveSelf());
    EXPECT_EQ(pool->FreeCount(), 1);
}

TEST_F(NpcPoolTest, ResetDuringTheFirstWaitFiresNothingAndKeepsTheColliderHeight) {
    NPCPool* pool = MakeNpcPool(1, 1);
    NpcObject* npc = pool->GetInstance({});
    npc->InitNPCObject(nullptr, false);
    Frames(3);  // under 0.1 s
    npc->Reset();
    // The second loan makes the object active again, so a wait left over from the first loan would
    // get its chance to run on in the frames below.
    pool->GetInstance({});  // lent again, but not placed
    Frames(200);
    // Sitting down would have set 1.0, so the template's 1.2 shows that the cancelled placing left
    // nothing behind.
    EXPECT_FLOAT_EQ(npc->thisCollider->height, 1.2f);
}

// ---- UI pools and floating labels ----

class LabelPoolTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        Screen::SetSize(540, 960);
        GameObject* cam = scene.CreateObject("MainCamera");
        cam->transform().localPosition = {0, 1, -5};
        camera = cam->AddComponent<Camera>();
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        holder = scene.CreateObject("Labels", &canvas->transform());
        holder->AddComponent<RectTransform>()->Stretch();
        for (int i = 0; i < 2; ++i) MakeLabel(holder, "Label" + std::to_string(i));
        GameObject* hidden = MakeLabel(holder, "Hidden");
        hidden->SetActive(false);
        // Added after the labels, because the pool takes over the label children that exist when
        // it starts, in the frame run below. The template serves only for growing.
        pool = holder->AddComponent<TargetTimeUIPool>();
        pool->_prefab = &labelTemplate;
        Frames(1);
    }
    GameObject* MakeLabel(GameObject* parent, const std::string& name) {
        GameObject* o = scene.CreateObject(name, &parent->transform());
        o->AddComponent<RectTransform>()->Stretch();
        GameObject* moving = scene.CreateObject("Number", &o->transform());
        moving->AddComponent<RectTransform>()->sizeDelta = {60, 30};
        auto* text = moving->AddComponent<Text>();
        o->AddComponent<TargetTimeUI>()->thisText = text;
        return o;
    }
    // Built like the labels above, with the text on a child so that the number can move while the
    // stretched root stays put.
    Template labelTemplate{"Label", [this](GameObject& o) {
                               o.AddComponent<RectTransform>()->Stretch();
                               GameObject* moving = scene.CreateObject("Number", &o.transform());
                               moving->AddComponent<RectTransform>();
                               o.AddComponent<TargetTimeUI>()->thisText = moving->AddComponent<Text>();
                           }};
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    GameObject* holder = nullptr;
    TargetTimeUIPool* pool = nullptr;
};

TEST_F(LabelPoolTest, PoolAdoptsItsActiveLabelsAndGrowsUnderItsParentWhenDry) {
    EXPECT_EQ(TargetTimeUIPool::instance(), pool);
    EXPECT_EQ(pool->InstanceCount(), 2) << "the inactive label is not adopted";
    EXPECT_EQ(pool->_parentTrans, &canvas->transform());
    TargetTimeUI* a = pool->GetInstance({});
    TargetTimeUI* b = pool->GetInstance({});
    EXPECT_EQ(a->gameObject().Name(), "Label1") << "released in adoption order, so the last adopted is lent first";
    EXPECT_EQ(a->_pool, pool) << "told with OnUIPoolCreate";
    TargetTimeUI* c = pool->GetInstance({});
    ASSERT_NE(c, nullptr);
    // A grown label goes under the holder's parent, the canvas, and so not beside the adopted
    // ones.
    EXPECT_EQ(c->transform().Parent(), &canvas->transform());
    EXPECT_EQ(logs.Count(" pool ran out of instances!"), 1);
    EXPECT_EQ(a->transform().Parent(), &holder->transform()) << "adopted labels stay where they are";
    (void)b;
}

TEST_F(LabelPoolTest, LabelRises61StepsAndIsHandedBackOnTheNext) {
    TargetTimeUI* label = pool->GetInstance({});
    label->Init({0, 1, 0}, 25);
    EXPECT_EQ(label->thisText->text(), "25");
    auto* number = label->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    const float startY = number->anchoredPosition.y;
    // The camera stands at height 1 and the target is at height 1 too, so the target itself maps
    // to the middle. The starting offset of -0.5 puts the number below it.
    EXPECT_LT(startY, 0.0f) << "half a unit below a point at the middle of the view";
    int steps = 0;
    // The rise advances with physics steps, not with frames. The limit of 100 ends the test if the
    // label is never handed back.
    while (label->isVisible && steps < 100) {
        scene.RunPhysicsStep();
        ++steps;
    }
    // 61 steps of rising, and one more in which the label is handed back.
    EXPECT_EQ(steps, 62);
    EXPECT_GT(number->anchoredPosition.y, startY);
    EXPECT_FALSE(label->gameObject().ActiveSelf());
    EXPECT_EQ(pool->FreeCount(), 2);

    TargetTimeUI* again = pool->GetInstance({});
    ASSERT_EQ(again, label);
    again->Init({0, 1, 0}, 3);
    // The first flight raised this offset, so Init has to set it again or a reused label would
    // start where the last one ended.
    EXPECT_FLOAT_EQ(again->localOffset.y, -0.5f) << "a reused label starts low again";
    camera->SetEnabled(false);
    scene.RunPhysicsStep();
    EXPECT_FALSE(again->isVisible) << "with the camera off it goes back at the next step";
}

} // namespace
