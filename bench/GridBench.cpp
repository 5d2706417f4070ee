// The settings list of a history whose registration table holds 10, 100 and 1000 remote
// units of every model: the remote unit group dominates, and its cost should grow linearly.

#include <benchmark/benchmark.h>

#include <cstddef>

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

}  // namespace

BENCHMARK_MAIN();
