// The Balloon scene: a frame during play (update and physics, no picture) and loading the scene.
#include <benchmark/benchmark.h>

#include "scene_support.h"

namespace {

using ql::bench::SceneRun;

void BM_BalloonFrameDuringPlay(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(2);
  run.Call("Balloon", "TapToStart");
  // Play until the field is full of falling blocks, then keep the round alive.
  for (int i = 0; i < 240; ++i) run.runtime().Frame(1.0f / 60);
  ql::bench::FrameCounters counters(run.engine());
  for (auto _ : state) {
    run.Call("Balloon", "Continue");  // a block contact must not end the measured round
    run.runtime().Frame(1.0f / 60);
    counters.Sample();
  }
  counters.Report(state);
}
BENCHMARK(BM_BalloonFrameDuringPlay)->Unit(benchmark::kMicrosecond);

void BM_LoadBalloonScene(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  for (auto _ : state) run.Open(2, 1);
  state.SetLabel("destroy the previous scene, build scene 2, one frame");
}
BENCHMARK(BM_LoadBalloonScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
