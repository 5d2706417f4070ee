// The settings list of a history whose registration table holds 10, 100 and 1000 remote
// units of every model: the remote unit group dominates, and its cost should grow linearly.
// Beside them the largest table a history file carries: 255 groups of 255 LX-911 and
// LX-912 (910,354 rows). At the end it prints how many times longer 1000 remote units take
// than 100, measured in the same run: linear growth gives 10.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <map>

#include "core/grid/PUPropertyGridCtrl.h"
#include "core/grid/SettingsLayouts.h"
#include "core/history/SettingsHistory.h"
#include "tests/support/LargeHistory.h"

namespace {

// Wall time of one build per number of remote units, from the last run of each.
std::map<std::int64_t, double>& BuildMicros() {
    static std::map<std::int64_t, double> micros;
    return micros;
}

void BM_BuildSettingsGrid(benchmark::State& state) {
    const auto remotes = static_cast<std::size_t>(state.range(0));
    vonnet::SettingsHistory history{vonnet::DecoderSettings{}};
    vonnet::test::FillLargeHistory(history, remotes);
    vonnet::PUPropertyGridCtrl grid;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Each build first removes the rows of the previous one, as a reload does.
        benchmark::DoNotOptimize(vonnet::BuildSettingsGrid(grid, history));
    }
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0) {
        BuildMicros()[state.range(0)] = elapsed.count() / static_cast<double>(state.iterations());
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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& micros = BuildMicros();
    const auto small = micros.find(100);
    const auto large = micros.find(1000);
    if (small != micros.end() && large != micros.end() && small->second > 0) {
        std::cout << "grid 1000/100 ratio: " << std::fixed << std::setprecision(2)
                  << large->second / small->second << '\n';
    }
    return 0;
}
