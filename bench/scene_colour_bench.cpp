// The Colour jump scene: a frame during play (update and physics, no picture) and loading the scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "games/colour/colour.h"
#include "scene_support.h"

namespace {

using ql::bench::SceneRun;
constexpr float kFrame = 1.0f / 60;

// Climbs by tapping whenever the ball falls below the camera's line. It does not read colours:
// when a segment ends the round, the ball is put on the next gate up and revived (untimed), so
// it scores there and the course moves on as in a good round.
class Autopilot {
 public:
  explicit Autopilot(SceneRun& run) : run_(run), finger_(run.runtime().input()) {}
  void Frame(benchmark::State* state) {
    quillop::player* ball = run_.engine().FindFirst<quillop::player>();
    if (!ball->gameplay) {
      if (state) state->PauseTiming();
      Revive(*ball);
      if (state) state->ResumeTiming();
    }
    ql::Object* cam = run_.engine().FindWithTag("MainCamera");
    ql::Vec3 p = ball->object().position();
    finger_.Step(ball->circle->velocity().y <= 0 && p.y < cam->position().y - 0.3f);
    run_.runtime().Frame(kFrame);
  }
  long revivals() const { return revivals_; }

 private:
  void Revive(quillop::player& ball) {
    ++revivals_;
    run_.engine().FindAllWithTag("Scored", gates_);
    ql::Vec3 p = ball.object().position();
    ql::Object* next = nullptr;
    for (ql::Object* g : gates_)
      if (!next || g->position().y < next->position().y) next = g;
    if (next) p = next->position();
    ball.object().SetPosition(p);
    ball.circle->SetVelocity({0, 0});
    ball.clamp = p.y - 5;
    ball.Continue();
    ball.showrevivemenu = true;
  }
  SceneRun& run_;
  ql::bench::Finger finger_;
  std::vector<ql::Object*> gates_;
  long revivals_ = 0;
};

void BM_ColourFrameDuringPlay(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(4);
  Autopilot pilot(run);
  // Five simulated minutes: kept storage fills slowly, as each template's most clones alive at once
  // creeps up.
  for (int i = 0; i < 18000; ++i) pilot.Frame(nullptr);
  int scoreBefore = quillop::player::score;
  ql::bench::FrameCounters counters(run.engine());
  // Steady play: frames in which, and after which, nothing scored, was picked up, was removed or
  // was revived (the next frame builds the bodies of what a score placed).
  long long quietAllocations = 0, quietFrames = 0;
  bool lastChanged = true;
  for (auto _ : state) {
    long long allocationsBefore = ql::bench::Allocations();
    auto* ball = run.engine().FindFirst<quillop::player>();
    int before[3] = {quillop::player::score, ball->coin, static_cast<int>(pilot.revivals())};
    size_t logLines = run.engine().log().lines().size();
    pilot.Frame(&state);
    counters.Sample();
    bool changed = before[0] != quillop::player::score || before[1] != ball->coin ||
                   before[2] != static_cast<int>(pilot.revivals()) || logLines != run.engine().log().lines().size();
    if (!changed && !lastChanged) {
      quietAllocations += ql::bench::Allocations() - allocationsBefore;
      ++quietFrames;
    }
    lastChanged = changed;
  }
  counters.Report(state);
  state.counters["allocs/quiet frame"] = static_cast<double>(quietAllocations) / static_cast<double>(quietFrames);
  state.counters["points/min"] =
      static_cast<double>(quillop::player::score - scoreBefore) * 3600.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColourFrameDuringPlay)->Unit(benchmark::kMicrosecond);

void BM_LoadColourScene(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  for (auto _ : state) run.Open(4, 1);
  state.SetLabel("destroy the previous scene, build scene 4 and its first obstacle, one frame");
}
BENCHMARK(BM_LoadColourScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
