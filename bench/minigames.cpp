// Cost of one headless frame of the game's nursery while each care game is in progress: the day
// begun as a player begins it (board, babies chosen), the game started as the day's menu starts
// it, a second of play left to settle, then frames while nobody touches. Compare with
// bench_runtime's idle nursery frame. Each run is a fixed ten seconds of play, inside the
// shortest game's clock (rocking chair, 20 s), so every frame timed is one of a game still on.
#include "support/headless.h"
#include "harness/nursery.h"

#include "game/core/game_types.h"
#include "game/minigames/minigame_base.h"

#include <benchmark/benchmark.h>

namespace {

using game::MiniGameType;

constexpr int kFramesTimed = 600;  // ten seconds at 60 frames a second

void BM_HeadlessFrameMiniGame(benchmark::State& state, MiniGameType type) {
    support::Nursery n;
    if (!n.BeginDay()) {
        state.SkipWithError("the babies could not be chosen");
        return;
    }
    game::MinigameBase* g = n.StartMiniGame(type);
    if (!g || !g->isActive) {
        state.SkipWithError("the game did not start");
        return;
    }
    n.RunSeconds(1.0);  // past the camera's move and every first-use growth
    const unsigned long long before = bench::Allocations();
    for (auto _ : state) n.RunFrames(1);
    bench::ReportAllocations(state, before);
    if (!g->isActive) state.SkipWithError("the game ended during the run");
}
BENCHMARK_CAPTURE(BM_HeadlessFrameMiniGame, SpoonFeeding, MiniGameType::SpoonFeeding)->Iterations(kFramesTimed);
BENCHMARK_CAPTURE(BM_HeadlessFrameMiniGame, ShakingToy, MiniGameType::ShakingToy)->Iterations(kFramesTimed);
BENCHMARK_CAPTURE(BM_HeadlessFrameMiniGame, RockingChair, MiniGameType::RockingChair)->Iterations(kFramesTimed);
BENCHMARK_CAPTURE(BM_HeadlessFrameMiniGame, BalloonBlow, MiniGameType::BalloonBlow)->Iterations(kFramesTimed);

} // namespace

BENCHMARK_MAIN();
