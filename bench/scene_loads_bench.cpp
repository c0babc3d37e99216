// Loading a scene again, as a soak's restarts and trips to the hub do: time and heap allocations
// per load once kept storage is warm (the load's frame and the scene's first frame included, so
// the games' own start-up calls count too).
#include <benchmark/benchmark.h>

#include "scene_support.h"

namespace {

using ql::bench::Allocations;
using ql::bench::SceneRun;

constexpr int kHub = 1;

// range(0): the scene; range(1): 1 to go to the hub and back each time (two loads), 0 to restart.
void BM_LoadSceneAgain(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  const bool viaHub = state.range(1) != 0;
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  // The first loads read the files and fill kept storage.
  for (int i = 0; i < 3; ++i) {
    run.Open(kHub);
    run.Open(scene);
  }
  const long long before = Allocations();
  for (auto _ : state) {
    if (viaHub) run.Open(kHub);
    run.Open(scene);
  }
  const double loads = static_cast<double>(state.iterations()) * (viaHub ? 2 : 1);
  state.counters["allocs/load"] = static_cast<double>(Allocations() - before) / loads;
  state.SetLabel(viaHub ? "the hub and back" : "restart");
}
BENCHMARK(BM_LoadSceneAgain)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 11, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
