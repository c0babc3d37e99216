// The Circle scene: a frame during play (update and physics, no picture) and loading the scene.
#include <benchmark/benchmark.h>

#include "games/circle/circle.h"
#include "scene_support.h"

namespace {

using ql::bench::SceneRun;
constexpr float kFrame = 1.0f / 60;

// Taps whenever the ball sinks below the middle of the corridor; after a hit the ball is put at
// the start of the newest segment, whose first stretch is always clear, and revived.
class Autopilot {
 public:
  explicit Autopilot(SceneRun& run) : run_(run), finger_(run.runtime().input()) {}
  // Revivals are not timed; `state` is null before the timed loop.
  void Frame(benchmark::State* state) {
    quillop::Circle* ball = run_.engine().FindFirst<quillop::Circle>();
    if (ball->gameover) {
      if (state) state->PauseTiming();
      auto* road = run_.engine().FindFirst<quillop::circleroadmanager>();
      ball->object().SetPosition({road->spawnz() - 24.6f + 2, 0, 0});
      ball->Continue();
      // From the second loss on the summary opened: close it, so the finger never lands on it.
      if (ql::Object* summary = ball->gameovermenu.get()) summary->SetActive(false);
      if (state) state->ResumeTiming();
    }
    // Tap to leave the hanging start, and whenever the ball sinks below the corridor's middle.
    bool sinking = ball->object().position().y < 0 && ball->body()->velocity().y < 0;
    finger_.Step(ball->body()->gravityScale == 0 || sinking);
    run_.runtime().Frame(kFrame);
  }

 private:
  SceneRun& run_;
  ql::bench::Finger finger_;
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
  ql::bench::TimePilotedFrames(state, run.engine(), pilot);
  state.counters["segments/min"] =
      static_cast<double>((road->spawnz() - spawnzBefore) / 24.6f) * 3600.0 / static_cast<double>(state.iterations());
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
