// bench/render_demo.cpp — frame cost of the windowed renderer on the demo scene (a lit box, a
// sphere, particles, a portrait camera, a UI panel with text and a button) against a clear-only frame, at
// 720 x 1280 on whatever GL the session gets (llvmpipe with no display). Also a tool:
//   bench_render_demo --screenshot FILE [--at S] [--size WxH]   writes the demo frame as PNG
//   bench_render_demo --first-frame                             seconds to the first presented frame
//   --samples N                                                 multisampling (default 4; 0: off)
#ifdef DAYCARE_HAS_WINDOW
#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/demo_scene.h"
#include "engine/platform/sdl/sdl_backend.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_events.h"
#include "support/window.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// Counts heap allocations so the benchmark can report how many an idle frame makes (none is
// the goal: see the house style).
static long long g_allocations = 0;
__attribute__((noinline)) void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Out of line, so the compiler does not pair the malloc and free across an inlined new/delete.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

int g_width = 720, g_height = 1280;
int g_samples = 4;

std::unique_ptr<engine::SdlSession> OpenSession() {
    std::string error;
    auto session = bench::OpenWindow(g_width, g_height, g_samples, error);
    if (!session) std::fprintf(stderr, "%s\n", error.c_str());
    return session;
}

engine::SdlSession& Session() {
    static std::unique_ptr<engine::SdlSession> session = OpenSession();
    if (!session) std::exit(2);
    return *session;
}

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void ClearOnlyScene(engine::Scene& s) {
    engine::GameObject* cam = s.CreateObject("Main Camera");
    cam->AddComponent<engine::Camera>();
}

void DemoScene(engine::Scene& s) { engine::BuildDemoScene(s); }

void RunFrames(benchmark::State& state, void (*build)(engine::Scene&)) {
    engine::SdlSession& session = Session();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    loop.systems.push_back([&scene] { engine::UiEvents::Process(scene); });
    scene.Load(build);
    session.Attach(loop);
    session.SetRedrawEveryFrame(true);  // a still scene: every frame is drawn anyway, to time it
    for (int i = 0; i < 30; ++i) {  // warm up: uploads, text, particles in flight
        session.Frame(loop, 1.0 / 60);
        session.Present();
    }
    session.Finish();
    std::vector<double> ms;
    ms.reserve(1 << 16);
    const long long allocationsBefore = g_allocations;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        session.Frame(loop, 1.0 / 60);
        session.Present();
        session.Finish();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    const long long allocations = g_allocations - allocationsBefore;
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    }
    state.counters["draw_calls"] = session.Stats().drawCalls;
    state.counters["allocs_per_frame"] = ms.empty() ? 0.0 : double(allocations) / double(ms.size());
    state.counters["peak_rss_mb"] = PeakRssMb();
    session.Detach();
}

void BM_ClearOnlyFrame(benchmark::State& state) { RunFrames(state, &ClearOnlyScene); }
void BM_DemoFrame(benchmark::State& state) { RunFrames(state, &DemoScene); }
BENCHMARK(BM_ClearOnlyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DemoFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

int Screenshot(const std::string& path, double at) {
    engine::SdlSession& session = Session();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    loop.systems.push_back([&scene] { engine::UiEvents::Process(scene); });
    scene.Load(&DemoScene);
    engine::RunOptions options;
    options.screenshotPath = path;
    options.screenshotAt = at;
    const int code = session.Run(loop, options);
    std::printf("%s: %dx%d on %s, %d draw calls, %d samples\n", path.c_str(), session.Width(), session.Height(),
                session.VideoDriver().c_str(), session.Stats().drawCalls, session.Samples());
    return code;
}

int FirstFrame() {
    engine::SdlSession& session = Session();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    scene.Load(&DemoScene);
    session.Frame(loop, 1.0 / 60);
    session.Present();
    std::printf("first presented frame %.1f ms after process start\n", session.Stats().firstFrameSeconds * 1e3);
    session.Detach();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string shot;
    double at = 1.0;
    bool firstFrame = false;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc) shot = argv[++i];
        else if (a == "--at" && i + 1 < argc) at = std::atof(argv[++i]);
        else if (a == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &g_width, &g_height);
        else if (a == "--samples" && i + 1 < argc) g_samples = std::atoi(argv[++i]);
        else if (a == "--first-frame") firstFrame = true;
        else rest.push_back(argv[i]);
    }
    if (!shot.empty()) return Screenshot(shot, at);
    if (firstFrame) return FirstFrame();
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#else
#include <cstdio>
int main() {
    std::puts("bench_render_demo: this build has no window (DAYCARE_WINDOWED=OFF)");
    return 0;
}
#endif
