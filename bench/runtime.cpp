// Cost of the component runtime: raising an event, a tap's ray cast, one figure's animation step,
// and one headless frame of an empty scene, of a scene of updating objects, of hidden objects and
// of the game's idle nursery (with the frame systems the game installs). Each benchmark also reports heap allocations per iteration: an
// idle frame should make none.
#include "support/headless.h"

#include "content/figure_animation.h"
#include "content/nursery_scene.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/settings_store.h"
#include "engine/runtime/frame_systems.h"
#include "engine/ui/narrator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;
using bench::Allocations;
using bench::Game;
using bench::ReportAllocations;

class Counter : public Component {
public:
    void OnUpdate() override { ++updates; }
    void OnHeard(int value) { heard += value; }
    long long updates = 0;
    long long heard = 0;
};

void BM_EventRaiseFourListeners(benchmark::State& state) {
    Scene scene;
    Event<int> event;
    std::vector<Counter*> listeners;
    for (int i = 0; i < 4; ++i) {
        auto* c = scene.CreateObject("listener")->AddComponent<Counter>();
        event.Add(c, &Counter::OnHeard);
        listeners.push_back(c);
    }
    const unsigned long long before = Allocations();
    for (auto _ : state) event.Raise(1);
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(listeners[3]->heard);
}
BENCHMARK(BM_EventRaiseFourListeners);

// Arg = colliders (boxes, spheres and capsules in rows in front of the camera); one ray through
// the middle of the screen, as a tap casts.
void BM_ScreenRaycast(benchmark::State& state) {
    Scene scene;
    Camera* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    for (long long i = 0; i < state.range(0); ++i) {
        GameObject* o = scene.CreateObject("c");
        // An 8 x 8 grid, one layer further away for every 64 objects.
        const long long column = i % 8, row = (i / 8) % 8, layer = i / 64;
        o->transform().localPosition = {float(column) - 3.5f, float(row) - 3.5f, 4.0f + float(layer)};
        if (i % 3 == 0) o->AddComponent<BoxCollider>()->size = glm::vec3(0.6f);
        else if (i % 3 == 1) o->AddComponent<SphereCollider>()->radius = 0.3f;
        else o->AddComponent<CapsuleCollider>()->radius = 0.2f;
    }
    const unsigned long long before = Allocations();
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::ScreenRaycast(*camera, {270, 480}, hit));
    ReportAllocations(state, before);
}
BENCHMARK(BM_ScreenRaycast)->Arg(16)->Arg(256);

// One baby's animation step with the game's controller: transitions, two layers, the blend and
// the pose written onto its joints.
void BM_AnimatorEvaluateBaby(benchmark::State& state) {
    Scene scene;
    const auto controller = content::BabyController();
    GameObject* figure = scene.CreateObject("Baby");
    for (const std::string& part : controller->Parts()) scene.CreateObject(part, &figure->transform());
    auto* anim = figure->AddComponent<Animator>();
    anim->SetController(controller);
    anim->SetInteger("CharPose", 0);
    for (int i = 0; i < 60; ++i) anim->Evaluate(1.0f / 60.0f);
    const unsigned long long before = Allocations();
    for (auto _ : state) anim->Evaluate(1.0f / 60.0f);
    ReportAllocations(state, before);
}
BENCHMARK(BM_AnimatorEvaluateBaby);

void RunFrames(benchmark::State& state, Game& game) {
    for (int i = 0; i < 120; ++i) game.Frame();  // past every start and first-use growth
    const unsigned long long before = Allocations();
    for (auto _ : state) game.Frame();
    ReportAllocations(state, before);
}

void BM_HeadlessFrameEmptyScene(benchmark::State& state) {
    Game game;
    RunFrames(state, game);
}
BENCHMARK(BM_HeadlessFrameEmptyScene);

// Arg = objects, each with one updating component.
void BM_HeadlessFrameUpdatingObjects(benchmark::State& state) {
    Game game;
    game.scene.Load([n = state.range(0)](Scene& s) {
        for (long long i = 0; i < n; ++i) s.CreateObject("o")->AddComponent<Counter>();
    });
    RunFrames(state, game);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeadlessFrameUpdatingObjects)->Arg(1000);

// Arg = objects under one hidden parent, never started: a screen not shown should cost little.
void BM_HeadlessFrameHiddenObjects(benchmark::State& state) {
    Game game;
    game.scene.Load([n = state.range(0)](Scene& s) {
        GameObject* screen = s.CreateObject("screen");
        screen->SetActive(false);
        for (long long i = 0; i < n; ++i) s.CreateObject("o", &screen->transform())->AddComponent<Counter>();
    });
    RunFrames(state, game);
}
BENCHMARK(BM_HeadlessFrameHiddenObjects)->Arg(1000);

// The game's own nursery scene, idle after its start-up (preloader done, nobody touching).
// Arg 1: with the narrator watching, as `--narrate` runs.
void BM_HeadlessFrameNurseryIdle(benchmark::State& state) {
    auto store = SettingsStore::Open(":memory:");
    PlayerPrefs::Use(store.get());
    {
        Game game;
        long long lines = 0;
        Narrator narrator([&lines](const std::string&) { ++lines; });
        if (state.range(0)) game.loop.observers.push_back([&] { narrator.Observe(game.scene); });
        game.scene.Load([](Scene& s) { content::BuildNurseryScene(s, content::AssetsDir()); });
        for (int i = 0; i < 600; ++i) game.Frame();  // ten seconds: past the preloader
        RunFrames(state, game);
        game.scene.Clear();
    }
    PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_HeadlessFrameNurseryIdle)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
