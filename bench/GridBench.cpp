// The settings list of a history whose registration table holds 10, 100 and 1000 remote
// units of every model: the remote unit group dominates, and its cost should grow linearly.
// Beside them the largest table a history file carries: 255 groups of 255 LX-911 and
// LX-912 (910,354 rows).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "core/grid/PUPropertyGridCtrl.h"
#include "core/grid/SettingsLayouts.h"
#include "core/history/SettingsHistory.h"
#include "tests/support/LargeHistory.h"

namespace {

void BM_BuildSettingsGrid(benchmark::State& state) {
    const auto remotes = static_cast<std::size_t>(state.range(0));
    vonnet::SettingsHistory history{vonnet::DecoderSettings{}};
    vonnet::test::FillLargeHistory(history, remotes);
    vonnet::PUPropertyGridCtrl grid;
    for (auto _ : state) {
        // Each build first removes the rows of the previous one, as a reload does.
        benchmark::DoNotOptimize(vonnet::BuildSettingsGrid(grid, history));
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildSettingsGrid)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_BuildLargestTable(benchmark::State& state) {
    namespace lh = vonnet::test::large_history;
    vonnet::SettingsHistory history{vonnet::DecoderSettings{}};
    vonnet::test::FillTable(history, lh::kMaxGroups, lh::kMaxRemotesPerGroup, lh::kSmallModels);
    vonnet::PUPropertyGridCtrl grid;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vonnet::BuildSettingsGrid(grid, history));
    }
    state.counters["rows"] = static_cast<double>(vonnet::ShownRowCount(grid));
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(lh::kMaxGroups * lh::kMaxRemotesPerGroup));
}
BENCHMARK(BM_BuildLargestTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
