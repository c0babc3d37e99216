// The Stack blocks scene: a frame during play while rubble falls (update and physics, no picture)
// and loading the scene.
#include <algorithm>
#include <cmath>

#include <benchmark/benchmark.h>

#include "games/stackblocks/stackblocks.h"
#include "scene_support.h"

namespace {

using ql::bench::SceneRun;
using quillop::BlocksManager;
constexpr float kFrame = 1.0f / 60;

// Drops every tile about 0.5 off the tile below, to one side then the other, so each drop cuts
// off a piece; once the tower is too narrow to go on, the run is revived (a reload, untimed).
class Autopilot {
 public:
  explicit Autopilot(SceneRun& run) : run_(run), finger_(run.runtime().input()) {}
  void Frame(benchmark::State* state) {
    BlocksManager* bm = run_.engine().FindFirst<BlocksManager>();
    ql::Vec2 b = bm->stackBounds();
    if (bm->gameover || std::min(b.x, b.y) < 0.8f) {
      if (state) state->PauseTiming();
      long long before = ql::bench::Allocations();
      bm->Continue();
      run_.runtime().Frame(kFrame);
      run_.runtime().Frame(kFrame);
      revivalAllocations_ += ql::bench::Allocations() - before;
      ++revivals_;
      if (state) state->ResumeTiming();
      bm = run_.engine().FindFirst<BlocksManager>();
    }
    ql::Vec3 at = bm->movingTile()->localPosition(), last = bm->lastTilePosition();
    bool onX = bm->isMovingOnX();
    float target = (onX ? last.x : last.z) + (bm->scoreCount() % 2 ? 0.5f : -0.5f);
    bool tap = std::fabs((onX ? at.x : at.z) - target) < 0.15f;
    if (tap && bm->scoreCount() != lastDrop_) {
      lastDrop_ = bm->scoreCount();
      ++drops_;
      finger_.Step(true);
    } else {
      finger_.Step(false);
    }
    run_.runtime().Frame(kFrame);
    rubble_ += bm->rubbleInFlight();
  }
  long long drops() const { return drops_; }
  long long revivals() const { return revivals_; }
  // Heap allocations made by the untimed revivals (each builds the scene again).
  long long revivalAllocations() const { return revivalAllocations_; }
  size_t rubble() const { return rubble_; }

 private:
  SceneRun& run_;
  ql::bench::Finger finger_;
  int32_t lastDrop_ = -1;
  long long drops_ = 0;
  long long revivals_ = 0;
  long long revivalAllocations_ = 0;
  size_t rubble_ = 0;
};

void BM_StackblocksFrameWhileRubbleFalls(benchmark::State& state) {
  BlocksManager::runScore = BlocksManager::runCoins = 0;
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(9);
  Autopilot pilot(run);
  for (int i = 0; i < 600; ++i) pilot.Frame(nullptr);
  long long dropsBefore = pilot.drops(), revivalsBefore = pilot.revivals();
  size_t rubbleBefore = pilot.rubble();
  long long allocationsBefore = ql::bench::Allocations(), revivalAllocationsBefore = pilot.revivalAllocations();
  ql::bench::TimePilotedFrames(state, run.engine(), pilot);
  double frames = static_cast<double>(state.iterations());
  // Play's own allocations: the revivals' scene builds are not part of a frame of play.
  long long revivalAllocations = pilot.revivalAllocations() - revivalAllocationsBefore;
  state.counters["allocs/frame"] =
      static_cast<double>(ql::bench::Allocations() - allocationsBefore - revivalAllocations) / frames;
  state.counters["revivals/min"] = static_cast<double>(pilot.revivals() - revivalsBefore) * 3600.0 / frames;
  state.counters["drops/min"] = static_cast<double>(pilot.drops() - dropsBefore) * 3600.0 / frames;
  state.counters["rubble"] = static_cast<double>(pilot.rubble() - rubbleBefore) / frames;
}
BENCHMARK(BM_StackblocksFrameWhileRubbleFalls)->Unit(benchmark::kMicrosecond);

// The swing alone, between drops: a tower of 30 levels with the tile moving and no rubble.
void BM_StackblocksFrameBetweenDrops(benchmark::State& state) {
  BlocksManager::runScore = BlocksManager::runCoins = 0;
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(9);
  BlocksManager* bm = run.engine().FindFirst<BlocksManager>();
  for (int i = 0; i < 30; ++i) {
    ql::Vec3 last = bm->lastTilePosition();
    ql::Object* t = bm->movingTile();
    t->SetLocalPosition({last.x, static_cast<float>(bm->scoreCount()), last.z});
    bm->gameplay();
  }
  for (int i = 0; i < 300; ++i) run.runtime().Frame(kFrame);
  ql::bench::FrameCounters counters(run.engine());
  for (auto _ : state) {
    run.runtime().Frame(kFrame);
    counters.Sample();
  }
  counters.Report(state);
}
BENCHMARK(BM_StackblocksFrameBetweenDrops)->Unit(benchmark::kMicrosecond);

void BM_LoadStackblocksScene(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  for (auto _ : state) run.Open(9, 1);
  state.SetLabel("destroy the previous scene, build scene 9 and its rubble pool, one frame");
}
BENCHMARK(BM_LoadStackblocksScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
