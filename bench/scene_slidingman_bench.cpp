// The Sliding man scene: a frame during play (update and physics, no picture) and loading the
// scene.
#include <benchmark/benchmark.h>

#include "scene_support.h"
#include "tests/games/slidingman_pilot.h"

namespace {

using ql::bench::SceneRun;
// A fixed step keeps play independent of how fast the machine runs: 60 frames are one simulated
// second.
constexpr float kFrame = 1.0f / 60;

// The tests' player steers both runners; a lost round is revived (untimed).
class Autopilot {
 public:
  explicit Autopilot(SceneRun& run) : run_(run) {}
  void Frame(benchmark::State* state) {
    quillop::slidegame* game = run_.engine().FindFirst<quillop::slidegame>();
    // While continuegaryo is set, a game over is left alone, so one loss isn't continued or
    // counted again on those frames.
    if (game->gameover && !game->continuegaryo) {
      // The warm-up passes null, as there is no timer to pause yet.
      if (state) state->PauseTiming();
      game->Continue();
      ++revivals_;
      if (state) state->ResumeTiming();
    }
    // Steering comes before the frame, so the frame runs with this step's presses.
    presses_ += pilot_.Step(run_.engine());
    run_.runtime().Frame(kFrame);
  }
  int presses() const { return presses_; }
  int revivals() const { return revivals_; }

 private:
  SceneRun& run_;
  quillop::test::SlidePilot pilot_;
  int presses_ = 0, revivals_ = 0;
};

void BM_SlidingmanFrameDuringPlay(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(8);
  run.Call("slidegame", "TapToStart");
  Autopilot pilot(run);
  // Ten simulated seconds of untimed play; the counts taken next keep its presses and coins out of
  // the rates.
  for (int i = 0; i < 600; ++i) pilot.Frame(nullptr);
  int pressesBefore = pilot.presses();
  quillop::slidegame* game = run.engine().FindFirst<quillop::slidegame>();
  int coinsBefore = game->coin;
  ql::bench::TimePilotedFrames(state, run.engine(), pilot);
  // Rates are per simulated minute, 3600 frames: 90 presses in 1800 iterations give 180.
  state.counters["presses/min"] =
      static_cast<double>(pilot.presses() - pressesBefore) * 3600.0 / static_cast<double>(state.iterations());
  state.counters["coins/min"] =
      static_cast<double>(game->coin - coinsBefore) * 3600.0 / static_cast<double>(state.iterations());
  // A plain total since the pilot was made, warm-up included.
  state.counters["revivals"] = pilot.revivals();
}
BENCHMARK(BM_SlidingmanFrameDuringPlay)->Unit(benchmark::kMicrosecond);

void BM_LoadSlidingmanScene(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  // From the second iteration on, Open also tears down the scene the previous one built.
  for (auto _ : state) run.Open(8, 1);
  state.SetLabel("destroy the previous scene, build scene 8, one frame");
}
BENCHMARK(BM_LoadSlidingmanScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
