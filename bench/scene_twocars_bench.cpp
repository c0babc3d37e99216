// The Two cars scene: a frame during play (update and physics, no picture) and loading the scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "games/twocars/twocars.h"
#include "scene_support.h"

namespace {

using ql::bench::SceneRun;
constexpr float kFrame = 1.0f / 60;
constexpr ql::Vec2 kLeftHalf{270, 1170}, kRightHalf{810, 1170};

// Taps the half of a car whose lane has an obstacle coming within two units, one tap at a time
// (a press in one frame, the release in the next). A lost round is revived, untimed.
class Autopilot {
 public:
  explicit Autopilot(SceneRun& run) : run_(run) {
    run_.engine().ForEachOfType(typeid(quillop::TwoCars), [&](ql::Behaviour& b) {
      auto* car = static_cast<quillop::TwoCars*>(&b);
      (car->lcar ? left_ : right_) = car;
    });
  }
  void Frame(benchmark::State* state) {
    ql::Engine& e = run_.engine();
    auto* round = e.FindFirst<quillop::Twocarobstspowner>();
    if (round->gameover) {
      if (state) state->PauseTiming();
      round->Continue();
      ++revivals_;
      if (state) state->ResumeTiming();
    }
    ql::Input& in = run_.runtime().input();
    if (held_) {
      in.QueueUp(at_);
      held_ = false;
    } else if (Threatened(*left_) || Threatened(*right_)) {
      at_ = Threatened(*left_) ? kLeftHalf : kRightHalf;
      in.QueueDown(at_);
      held_ = true;
    }
    run_.runtime().Frame(kFrame);
  }
  int revivals() const { return revivals_; }

 private:
  bool Threatened(const quillop::TwoCars& car) {
    run_.engine().FindAllWithTag("obstacles", found_);
    float lane = car.TargetX(), y = car.object().position().y;
    for (ql::Object* o : found_) {
      ql::Vec3 p = o->position();
      if (std::abs(p.x - lane) < 0.1f && p.y > y - 0.8f && p.y < y + 2) return true;
    }
    return false;
  }
  SceneRun& run_;
  quillop::TwoCars* left_ = nullptr;
  quillop::TwoCars* right_ = nullptr;
  std::vector<ql::Object*> found_;
  ql::Vec2 at_{};
  bool held_ = false;
  int revivals_ = 0;
};

void BM_TwocarsFrameDuringPlay(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(11);
  run.Call("Twocarobstspowner", "TapToStart");
  Autopilot pilot(run);
  for (int i = 0; i < 600; ++i) pilot.Frame(nullptr);
  int revivalsBefore = pilot.revivals();
  ql::bench::TimePilotedFrames(state, run.engine(), pilot);
  state.counters["revivals/min"] =
      static_cast<double>(pilot.revivals() - revivalsBefore) * 3600.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TwocarsFrameDuringPlay)->Unit(benchmark::kMicrosecond);

void BM_LoadTwocarsScene(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  for (auto _ : state) run.Open(11, 1);
  state.SetLabel("destroy the previous scene, build scene 11, one frame");
}
BENCHMARK(BM_LoadTwocarsScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
