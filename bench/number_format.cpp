// Cost of the short credit text (the credit banner redraws it on every credit change).
// Arg = decimal exponent: the value has e+1 digits, 1234567890123... cut to that length.
#include "game/core/number_handler.h"
#include "game/core/number_thresholds.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace {

using engine::Credit;
using game::NumberHandler;

// The lists reach FillTables through a local handler that is gone on return. The benchmarks then
// call GetString without a handler, so this has to succeed before they time anything.
bool FillTablesFromAsset() {
    auto loaded = game::LoadNumberThresholds(std::string(DAYCARE_ASSETS_DIR) + "/number_thresholds.json");
    // The result holds either an error text or the lists; returning here keeps the std::get below
    // from throwing.
    if (const auto* error = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return false;
    }
    const auto& lists = std::get<game::ThresholdLists>(loaded);
    NumberHandler h;
    h.rngQuintillion = lists.rngQuintillion;
    h.rngSextillion = lists.rngSextillion;
    h.rngSeptillion = lists.rngSeptillion;
    h.rngOctillion = lists.rngOctillion;
    h.rngNonillion = lists.rngNonillion;
    h.FillTables();
    return true;
}

// Digits cycle 1 to 9, then 0: 12 digits give 123456789012. The first is always 1, so no leading
// zero shortens the number. The parse result is dereferenced unchecked, so digits must be at least
// 1.
Credit ValueWithDigits(int digits) {
    std::string text;
    for (int i = 0; i < digits; ++i) text.push_back(static_cast<char>('0' + (i + 1) % 10));
    return *engine::ParseCredit(text);
}

void BM_GetString(benchmark::State& state) {
    // The library may enter this function many times, for each Arg and while settling the
    // iteration count; the static loads the file once and keeps a failure too.
    static const bool filled = FillTablesFromAsset();
    if (!filled) {
        state.SkipWithError("threshold data did not load");
        return;
    }
    // Exponent to digit count: Arg 0 gives 1, Arg 36 a 37-digit value ending in 7.
    const Credit value = ValueWithDigits(static_cast<int>(state.range(0)) + 1);
    for (auto _ : state) {
        std::string text = NumberHandler::GetString(value);
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(NumberHandler::GetString(value));
}
BENCHMARK(BM_GetString)->DenseRange(0, 36);

// One call per magnitude 10^0 .. 10^36 per iteration: the average over all rows.
void BM_GetStringAllMagnitudes(benchmark::State& state) {
    // Separate from the static in BM_GetString, so this benchmark also works when a filter runs it
    // alone.
    static const bool filled = FillTablesFromAsset();
    if (!filled) {
        state.SkipWithError("threshold data did not load");
        return;
    }
    std::vector<Credit> values;
    for (int e = 0; e <= 36; ++e) values.push_back(ValueWithDigits(e + 1));
    for (auto _ : state) {
        for (const Credit& v : values) {
            std::string text = NumberHandler::GetString(v);
            benchmark::DoNotOptimize(text);
        }
    }
    // 37 items an iteration, so items per second counts single GetString calls while the reported
    // time covers all 37.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_GetStringAllMagnitudes);

void BM_FormatNumber(benchmark::State& state) {
    const int num = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string text = NumberHandler::FormatNumber(num);
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(NumberHandler::FormatNumber(num));
}
// 2147483647 is the largest 32-bit int; a larger Arg would not survive the cast to int.
BENCHMARK(BM_FormatNumber)->Arg(999)->Arg(-1234567)->Arg(12345)->Arg(2147483647);

} // namespace

BENCHMARK_MAIN();
