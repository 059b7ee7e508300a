// The credit ledger's cost per change: SetCredit on the real nursery scene, which updates the
// banner text (short form) and saves the balance as decimal text with a durable flush.
#include "content/nursery_scene.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/settings_store.h"
#include "engine/runtime/frame_systems.h"
#include "game/day/game_play_manager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

void RunSetCredit(benchmark::State& state, const std::string& storePath) {
    engine::Log::SetEchoToStderr(false);
    auto store = engine::SettingsStore::Open(storePath);
    engine::PlayerPrefs::Use(store.get());
    {
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        engine::AddGameFrameSystems(loop);
        scene.Load([](engine::Scene& s) { content::BuildNurseryScene(s, content::AssetsDir()); });
        loop.RunSeconds(3.0);  // past the preloader: the ledger is initialised
        auto* gpm = game::GamePlayManager::Instance();
        const engine::Credit step = *engine::ParseCredit(state.range(0) == 0 ? "45" : "123456789012345678901234567");
        for (auto _ : state) gpm->SetCredit(step, false);
        scene.Clear();
    }
    engine::PlayerPrefs::Use(nullptr);
}

void BM_SetCredit_File(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "daycare-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    RunSetCredit(state, dir + "/save.db");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// Arg 0: a day's pay added to a small balance; 1: a 27-digit step (balances beyond 64 bits).
BENCHMARK(BM_SetCredit_File)->Arg(0)->Arg(1)->UseRealTime();

void BM_SetCredit_Memory(benchmark::State& state) { RunSetCredit(state, ":memory:"); }
BENCHMARK(BM_SetCredit_Memory)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
