// The cost of one durable settings write: a text key set and flushed (a WAL commit with fsync)
// on a real file in the temp folder, as the game does after every credit change.
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_SetStringAndFlush(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "daycare-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    {
        auto store = engine::SettingsStore::Open(dir + "/save.db");
        if (store->Path() == ":memory:") state.SkipWithError("the store fell back to memory");
        long long credit = 5000;
        for (auto _ : state) {
            store->SetString("org.example.daycare.PlayerCredit", std::to_string(credit++));
            if (!store->Flush()) state.SkipWithError("flush failed");
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SetStringAndFlush)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
