// bench/support/headless.h — what the frame benchmarks share: a count of heap allocations (the
// global operator new is replaced in support/headless.cpp, linked only into the programs that
// report allocs/iter) and a headless game loop set up as the game's main() sets it up.
#pragma once
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/runtime/frame_systems.h"

#include <benchmark/benchmark.h>

namespace bench {

// Heap allocations made by this process so far.
unsigned long long Allocations();

// Reports allocations per iteration since `before` as the counter "allocs/iter".
inline void ReportAllocations(benchmark::State& state, unsigned long long before) {
    state.counters["allocs/iter"] = benchmark::Counter(double(Allocations() - before) / double(state.iterations()));
}

// A frame loop as the game's main() sets it up: UI events and tweens as systems.
struct Game {
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    Game() {
        engine::FrameLoop::ResetClock();
        engine::AddGameFrameSystems(loop);
    }
    void Frame() { loop.RunFrame(1.0 / 60.0, engine::Time::RealTimeSinceStart() + 1.0 / 60.0); }
};

} // namespace bench
