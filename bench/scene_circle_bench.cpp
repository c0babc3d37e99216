// The Circle scene: a frame during play (update and physics, no picture) and loading the scene.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "games/circle/circle.h"
#include "scene_support.h"

namespace {

using ql::bench::SceneRun;
constexpr float kFrame = 1.0f / 60;
constexpr ql::Vec2 kTouch{540, 900};

// Taps whenever the ball sinks below the middle of the corridor; after a hit the ball is put at
// the start of the newest segment, whose first stretch is always clear, and revived.
class Autopilot {
 public:
  explicit Autopilot(SceneRun& run) : run_(run) {}
  // Revivals are not timed; `state` is null before the timed loop.
  void Frame(benchmark::State* state) {
    quillop::Circle* ball = run_.engine().FindFirst<quillop::Circle>();
    if (ball->gameover) {
      if (state) state->PauseTiming();
      auto* road = run_.engine().FindFirst<quillop::circleroadmanager>();
      ball->object().SetPosition({road->spawnz() - 24.6f + 2, 0, 0});
      ball->Continue();
      if (state) state->ResumeTiming();
    }
    ql::Input& in = run_.runtime().input();
    if (held_) {
      in.QueueUp(kTouch);
      held_ = false;
    } else if (ball->body()->gravityScale == 0 ||
               (ball->object().position().y < 0 && ball->body()->velocity().y < 0)) {
      in.QueueDown(kTouch);
      held_ = true;
    }
    run_.runtime().Frame(kFrame);
  }

 private:
  SceneRun& run_;
  bool held_ = false;
};

void BM_CircleFrameDuringPlay(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(3);
  run.Call("Circle", "TapToStart");
  Autopilot pilot(run);
  for (int i = 0; i < 600; ++i) pilot.Frame(nullptr);
  auto* road = run.engine().FindFirst<quillop::circleroadmanager>();
  float spawnzBefore = road->spawnz();
  long long allocs = ql::bench::Allocations();
  size_t objects = 0;
  for (auto _ : state) {
    pilot.Frame(&state);
    objects += run.engine().objectCount();
  }
  state.counters["objects"] = static_cast<double>(objects) / static_cast<double>(state.iterations());
  state.counters["allocs/frame"] =
      static_cast<double>(ql::bench::Allocations() - allocs) / static_cast<double>(state.iterations());
  state.counters["segments/min"] = static_cast<double>((road->spawnz() - spawnzBefore) / 24.6f) * 3600.0 /
                                   static_cast<double>(state.iterations());
}
BENCHMARK(BM_CircleFrameDuringPlay)->Unit(benchmark::kMicrosecond);

void BM_LoadCircleScene(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  for (auto _ : state) run.Open(3, 1);
  state.SetLabel("destroy the previous scene, build scene 3 and its first two segments, one frame");
}
BENCHMARK(BM_LoadCircleScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
